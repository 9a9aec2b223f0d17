#!/usr/bin/env node
// Turns an official code list into SQL that loads it into a database, new codes inserted and
// known ones updated by their CODIGO (the rows that records point to keep their ID):
//   node db/tools/import-codes.mjs <list> <file> > load.sql
//   isql-fb -user SYSDBA -password ... <database> -i load.sql
// <list> and the file it reads (CSV or TXT with ";" or tab between code and text; a first line
// that does not start with a digit is taken as a heading and skipped; UTF-8 or ISO-8859-1):
//   cnae    CNAE subclasses (CONCLA / IBGE "Subclasses" list)        -> FP_CNAE
//   cnaef   the same list as the fiscal CNAE codes                     -> FP_CNAEF
//   cbo     CBO 2002 occupations (Ministry of Labour, "Ocupação" file)  -> FP_CBO
//   natjur  legal natures (CONCLA "Natureza Jurídica" table)           -> GE_NATJUR
// Codes lose their punctuation ("4711-3/02" -> "4711302") and must have the table's digits;
// texts are written in upper case and must fit ISO8859_1, else the script stops naming the line.

import fs from 'node:fs';

const listas = {
    cnae: { tabela: 'FP_CNAE', descricao: 'DESCRICAO', digitos: 7, tamanho: 255, chave: true },
    cnaef: { tabela: 'FP_CNAEF', descricao: 'DESCRICAO', digitos: 7, tamanho: 0, chave: true },
    cbo: { tabela: 'FP_CBO', descricao: 'DESCRI_CBO', digitos: 6, tamanho: 255, chave: true },
    natjur: { tabela: 'GE_NATJUR', descricao: 'DESCRICAO', digitos: 4, tamanho: 68, chave: false },
};

function fail(message) {
    console.error(`import-codes: ${message}`);
    process.exit(1);
}

const [nome, arquivo] = process.argv.slice(2);
const lista = listas[nome];
if (!lista || !arquivo)
    fail(`usage: import-codes.mjs <${Object.keys(listas).join('|')}> <file>`);

const bytes = fs.readFileSync(arquivo);
let texto = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
if (texto.includes('\uFFFD'))
    texto = new TextDecoder('latin1').decode(bytes);

const sql = (s) => `'${s.replace(/'/g, "''")}'`;
const saida = [`-- ${lista.tabela} loaded from ${arquivo.split('/').pop()} by db/tools/import-codes.mjs`];
let linhas = 0;
texto.split(/\r?\n/).forEach((linha, i) => {
    const t = linha.trim();
    if (!t || !/^\d/.test(t.replace(/^"/, '')))
        return;
    const partes = t.split(/[;\t]/).map((p) => p.replace(/^"|"$/g, '').trim());
    if (partes.length < 2)
        fail(`line ${i + 1}: no text after the code`);
    const codigo = partes[0].replace(/\D/g, '');
    if (codigo.length !== lista.digitos)
        fail(`line ${i + 1}: code ${partes[0]} does not have ${lista.digitos} digits`);
    let descricao = partes.slice(1).join(' ').normalize('NFC').replace(/\s+/g, ' ').toLocaleUpperCase('pt-BR');
    for (const ch of descricao)
        if (ch.codePointAt(0) > 0xff)
            fail(`line ${i + 1}: character ${JSON.stringify(ch)} does not fit ISO8859_1`);
    if (lista.tamanho && descricao.length > lista.tamanho)
        fail(`line ${i + 1}: text longer than ${lista.tamanho} characters`);
    const colunas = ['CODIGO', lista.descricao];
    const valores = [sql(codigo), sql(descricao)];
    if (lista.chave) {
        colunas.push('CHAVE_DESCRICAO');
        valores.push(sql(descricao.slice(0, 80)));
    }
    saida.push(`UPDATE OR INSERT INTO ${lista.tabela} (${colunas.join(', ')}) VALUES (${valores.join(', ')}) MATCHING (CODIGO);`);
    ++linhas;
});
if (linhas === 0)
    fail('no codes found');
saida.push('COMMIT;');
process.stdout.write(saida.join('\n') + '\n');
console.error(`import-codes: ${linhas} rows for ${lista.tabela}`);
