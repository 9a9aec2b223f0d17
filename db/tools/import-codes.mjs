#!/usr/bin/env node
// Turns an official code list into SQL that brings an installed database up to it, new codes
// inserted and known ones updated by their CODIGO (the rows that records point to keep their ID):
//   node db/tools/import-codes.mjs <list> [file] > load.sql
//   isql-fb -user SYSDBA -password ... -ch UTF8 <database> -i load.sql   (the SQL is UTF-8)
// <list>, and the file it reads when none is given:
//   cbo    CBO 2002 occupations             -> FP_CBO    db/official/cbo2002-ocupacoes.csv
//   cnae   CNAE subclasses                  -> FP_CNAE   db/official/cnae23-subclasses.csv
//   cnaef  the same list as fiscal CNAE     -> FP_CNAEF  db/official/cnae23-subclasses.csv
//   fpas   FPAS codes (eSocial table 4)     -> FP_FPAS   db/official/fpas.csv
//   natjur legal natures (CONCLA table)     -> GE_NATJUR (a file must be given)
// A later official release comes in the layout of db/official (README.md there). The legal
// natures are read from a CSV or TXT with ";" or tab between code and text (a first line that
// does not start with a digit is a heading; UTF-8 or ISO-8859-1). Texts are written in upper case
// and must fit ISO8859_1, else the script stops naming the line. FPAS codes keep the rates and name
// the user may have set: only the other entities' code and rate follow the official table, and a
// new code comes with the register's defaults. A new database gets the lists of db/official
// through db/tools/convert-refdata.mjs instead.

import fs from 'node:fs';

import { cboRows, cnaeRows, fail as failTool, fpasRows, quote, upper } from './official-lists.mjs';

const fail = (message) => failTool('import-codes', message);

function legalNatures(file) {
    const bytes = fs.readFileSync(file);
    let text = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
    if (text.includes('\uFFFD'))
        text = new TextDecoder('latin1').decode(bytes);
    const rows = [];
    text.split(/\r?\n/).forEach((line, i) => {
        const t = line.trim();
        if (!t || !/^\d/.test(t.replace(/^"/, '')))
            return;
        const parts = t.split(/[;\t]/).map((p) => p.replace(/^"|"$/g, '').trim());
        if (parts.length < 2)
            throw new Error(`line ${i + 1}: no text after the code`);
        const codigo = parts[0].replace(/\D/g, '');
        if (codigo.length !== 4)
            throw new Error(`line ${i + 1}: code ${parts[0]} does not have 4 digits`);
        const descricao = upper(parts.slice(1).join(' '), `line ${i + 1}`);
        if (descricao.length > 68)
            throw new Error(`line ${i + 1}: text longer than 68 characters`);
        rows.push({ codigo, descricao });
    });
    return rows;
}

const upsert = (table, columns, values) =>
    `UPDATE OR INSERT INTO ${table} (${columns.join(', ')}) VALUES (${values.join(', ')}) MATCHING (CODIGO);`;

const coded = (table, text) => ({
    table,
    sql: (r) => [upsert(table, ['CODIGO', text, 'CHAVE_DESCRICAO'],
                        [quote(r.codigo), quote(r.descricao), quote(r.descricao.slice(0, 80))])],
});

const lists = {
    cbo: { read: cboRows, ...coded('FP_CBO', 'DESCRI_CBO') },
    cnae: { read: cnaeRows, ...coded('FP_CNAE', 'DESCRICAO') },
    cnaef: { read: cnaeRows, ...coded('FP_CNAEF', 'DESCRICAO') },
    fpas: {
        read: fpasRows,
        table: 'FP_FPAS',
        sql: (r) => [
            `INSERT INTO FP_FPAS (CODIGO, DESCRICAO, PERC_EMPRES, ISENFILAN, COD_TERC, PERC_TERC, PERC_SAT, PERC_SADE) ` +
                `SELECT ${quote(r.codigo)}, ${quote(r.descricao)}, ${r.percEmpres.toFixed(2)}, ${r.isenFilan.toFixed(2)}, ` +
                `${quote(r.codTerc)}, ${r.percTerc.toFixed(2)}, 0, 0 FROM RDB$DATABASE ` +
                `WHERE NOT EXISTS (SELECT 1 FROM FP_FPAS WHERE CODIGO = ${quote(r.codigo)});`,
            `UPDATE FP_FPAS SET COD_TERC = ${quote(r.codTerc)}, PERC_TERC = ${r.percTerc.toFixed(2)} ` +
                `WHERE CODIGO = ${quote(r.codigo)};`,
        ],
    },
    natjur: {
        read: (file) => {
            if (!file)
                throw new Error('natjur needs the file of the legal natures');
            return legalNatures(file);
        },
        table: 'GE_NATJUR',
        sql: (r) => [upsert('GE_NATJUR', ['CODIGO', 'DESCRICAO'], [quote(r.codigo), quote(r.descricao)])],
    },
};

const [name, file] = process.argv.slice(2);
const list = lists[name];
if (!list)
    fail(`usage: import-codes.mjs <${Object.keys(lists).join('|')}> [file]`);

let rows;
try {
    rows = list.read(file);
} catch (e) {
    fail(e.message);
}
if (rows.length === 0)
    fail('no codes found');
const out = [`-- ${list.table} loaded from ${file ? file.split('/').pop() : 'db/official'} by db/tools/import-codes.mjs`];
for (const r of rows)
    out.push(...list.sql(r));
out.push('COMMIT;');
process.stdout.write(out.join('\n') + '\n');
console.error(`import-codes: ${rows.length} rows for ${list.table}`);
