// The official code lists of db/official (CBO occupations, CNAE subclasses, FPAS codes) read into
// the rows of the tables that hold them, and the text helpers both converters share. The lists are
// UTF-8 CSV files with ";" between fields and a heading line (db/official/README.md).

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const officialDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'official');

export function fail(tool, message) {
    console.error(`${tool}: ${message}`);
    process.exit(1);
}

// Upper case as the forms store texts, blanks collapsed, Latin-1 only (the database's ISO8859_1).
export function upper(text, what) {
    const out = text.normalize('NFC').replace(/\s+/g, ' ').trim().toLocaleUpperCase('pt-BR');
    for (const ch of out)
        if (ch.codePointAt(0) > 0xff)
            throw new Error(`${what}: character ${JSON.stringify(ch)} does not fit ISO8859_1`);
    return out;
}

export const quote = (text) => `'${text.replaceAll("'", "''")}'`;

// One CSV line split into fields; a field in double quotes may hold ";" and doubled quotes.
function splitCsvLine(line) {
    const fields = [];
    let i = 0;
    for (;;) {
        let field = '';
        if (line[i] === '"') {
            ++i;
            for (;;) {
                const end = line.indexOf('"', i);
                if (end < 0)
                    throw new Error(`unclosed quote: ${line}`);
                field += line.slice(i, end);
                i = end + 1;
                if (line[i] !== '"')
                    break;
                field += '"';
                ++i;
            }
        } else {
            const end = line.indexOf(';', i);
            field = line.slice(i, end < 0 ? line.length : end);
            i = end < 0 ? line.length : end;
        }
        fields.push(field);
        if (line[i] !== ';')
            return fields;
        ++i;
    }
}

// The rows of a CSV file as objects keyed by the heading's names.
export function readCsv(file) {
    const lines = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/).filter((l) => l.trim());
    const heading = splitCsvLine(lines[0]);
    return lines.slice(1).map((line, n) => {
        const fields = splitCsvLine(line);
        if (fields.length !== heading.length)
            throw new Error(`${path.basename(file)} line ${n + 2}: ${fields.length} fields, the heading has ${heading.length}`);
        return Object.fromEntries(heading.map((name, k) => [name, fields[k]]));
    });
}

const official = (name) => readCsv(path.join(officialDir, name));

function unique(rows, what) {
    const seen = new Set();
    for (const r of rows) {
        if (seen.has(r.codigo))
            throw new Error(`${what}: code ${r.codigo} appears twice`);
        seen.add(r.codigo);
    }
    return rows;
}

// CBO 2002 occupations: 6-digit code, the title upper case (its first 80 characters are the
// search key of the forms).
export function cboRows(file = path.join(officialDir, 'cbo2002-ocupacoes.csv')) {
    return unique(readCsv(file).map((r) => {
        if (!/^\d{6}$/.test(r.codigo))
            throw new Error(`CBO code ${r.codigo} does not have 6 digits`);
        return { codigo: r.codigo, descricao: upper(r.titulo, `CBO ${r.codigo}`) };
    }), 'CBO');
}

// CNAE 2.3 subclasses: 7-digit code (shown 9999-9/99 by the forms), the description upper case.
export function cnaeRows(file = path.join(officialDir, 'cnae23-subclasses.csv')) {
    return unique(readCsv(file).map((r) => {
        const codigo = (r.codigo ?? '').replace(/\D/g, '');
        if (!/^\d{7}$/.test(codigo))
            throw new Error(`CNAE code ${r.codigo} does not have 7 digits`);
        return { codigo, descricao: upper(r.descricao, `CNAE ${r.codigo}`) };
    }), 'CNAE');
}

// The FPAS register keeps a short name (35 characters) and the employer's rate, which the
// official table does not carry: the rate of Lei 8.212/91 art. 22 I (20 %), the financial
// institutions' 22.5 % (art. 22 § 1), the domestic employer's 8 % (LC 150/2015) and none where the
// contribution is not levied on the payroll (rural production, sports spectacles, exempt
// missions). The philanthropic entity with exemption granted is exempt in full. SAT depends on
// each company's activity and starts at 0. The share on what is paid to individual contributors
// (partners' pró-labore, the self-employed) is the same rate, with no ceiling (art. 22 III, and
// the additional 2.5 % of § 1 for financial institutions); the domestic employer, who is no
// company, owes none (art. 24).
const semParteSobreIndividuais = new Set(['868']);
const fpasRegister = {
    507: ['INDÚSTRIA EM GERAL', 20],
    515: ['COMÉRCIO EM GERAL', 20],
    523: ['SINDICATOS E ASSOCIAÇÕES (NÃO IAPC)', 20],
    531: ['INDÚSTRIA RURAL E ABATE DE ANIMAIS', 20],
    540: ['NAVEGAÇÃO, PORTOS E PESCA', 20],
    558: ['EMPRESA AEROVIÁRIA', 20],
    566: ['COMUNICAÇÃO, CONDOMÍNIO E ENTIDADES', 20],
    574: ['ESTABELECIMENTO DE ENSINO', 20],
    582: ['ÓRGÃO DO PODER PÚBLICO', 20],
    590: ['CARTÓRIO E TABELIONATO', 20],
    604: ['PRODUTOR RURAL', 20],
    612: ['TRANSPORTE RODOVIÁRIO', 20],
    620: ['TOMADOR DE TRANSPORTADOR AUTÔNOMO', 20],
    639: ['ENTIDADE BENEFICENTE ISENTA', 20, 100],
    647: ['CLUBE DE FUTEBOL PROFISSIONAL', 20],
    655: ['EMPRESA DE TRABALHO TEMPORÁRIO', 20],
    680: ['OGMO - AVULSO PORTUÁRIO', 20],
    736: ['INSTITUIÇÕES FINANCEIRAS', 22.5],
    744: ['AQUISIÇÃO DE PRODUÇÃO RURAL', 0],
    779: ['FUTEBOL - RECEITA DE ESPETÁCULOS', 0],
    787: ['SINDICATO E COOPERATIVA RURAL', 20],
    795: ['COOPERATIVA RURAL DO DL 1.146/70', 20],
    825: ['AGROINDÚSTRIA DO DL 1.146/70', 20],
    833: ['SETOR INDUSTRIAL DA AGROINDÚSTRIA', 20],
    868: ['EMPREGADOR DOMÉSTICO', 8],
    876: ['MISSÕES DIPLOMÁTICAS ISENTAS', 0],
};

// FPAS codes: the code zero-filled to the register's six digits ("000507"), the other entities'
// code and total rate of the official table (non-cooperative rows). FPAS 744 has no single rate
// (it depends on the producer's tax class) and starts at 0.
export function fpasRows(file = path.join(officialDir, 'fpas.csv')) {
    const rows = readCsv(file).map((r) => {
        if (!/^\d{3}$/.test(r.codigo))
            throw new Error(`FPAS code ${r.codigo} does not have 3 digits`);
        const register = fpasRegister[r.codigo];
        if (!register)
            throw new Error(`FPAS ${r.codigo} is new: give it a short name and employer's rate in official-lists.mjs`);
        const [nome, empresa, isencao = 0] = register;
        const descricao = upper(nome, `FPAS ${r.codigo}`);
        if (descricao.length > 35)
            throw new Error(`FPAS ${r.codigo}: name longer than 35 characters`);
        if (!/^\d{4}$/.test(r.terceiros_codigo))
            throw new Error(`FPAS ${r.codigo}: other entities' code ${r.terceiros_codigo} does not have 4 digits`);
        const rate = (text) => (text === '' ? 0 : Number(text));
        const terceiros = rate(r.terceiros_aliquota_total);
        if (Number.isNaN(terceiros))
            throw new Error(`FPAS ${r.codigo}: rate ${r.terceiros_aliquota_total} is not a number`);
        return {
            codigo: r.codigo.padStart(6, '0'), descricao, percEmpres: empresa, isenFilan: isencao,
            codTerc: r.terceiros_codigo, percTerc: terceiros,
            percSade: semParteSobreIndividuais.has(r.codigo) ? 0 : empresa,
        };
    });
    for (const codigo of Object.keys(fpasRegister))
        if (!rows.some((r) => r.codigo === codigo.padStart(6, '0')))
            throw new Error(`FPAS ${codigo} is no longer in the official table: keep its row by hand or retire it`);
    return unique(rows, 'FPAS');
}
