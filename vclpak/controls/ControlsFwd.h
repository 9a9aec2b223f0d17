#pragma once
// The controls and the record set they bind to, by name only: for the headers of forms, which
// hold pointers to them and need not pull in their definitions.

namespace vcl {
class ComboEdit;
class CurrencyEdit;
class DateEdit;
class DBCheckBox;
class DBComboBox;
class DBComboEdit;
class DBCurrencyEdit;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class LookupComboBox;
class MaskEdit;
class MonthEdit;
class RadioGroup;
class RecordSet;
}  // namespace vcl
