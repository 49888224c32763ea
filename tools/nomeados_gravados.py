#!/usr/bin/env python3
"""Fails on every insert of a row whose code columns name other records (a reference declared in
schema/*.ref that a save must find: parts, `?` and the official lists left out) when the unit
that writes it does not check, inside its transaction and after its write, that the codes still
name rows (zv::db::exigeInseridosNomeadosExistem or exigeNomeadosExistem given the table). Without
it, a record another station deleted between the screen's choice and the save is stored as named.

An insert is an INSERT INTO text of the table (its column list written out or built, `%1`) or a
batched insert zv::db::insereEmLote of it, in a source under src/ (tests left out). The unit is the
source file: the check names the same table as a literal. Places left without it are listed below
with the reason; a listed place that no longer needs it fails too, so the list only shrinks.

Exit 1 naming the file, the line and the table.

    python3 tools/nomeados_gravados.py [raiz]
"""
import os
import re
import sys
from collections import defaultdict

from sql_comum import sem_comentarios, textos

# The official lists seeded at every start: no registry deletes them as the stations work.
OFICIAIS = {"municipio", "estado", "ncmoficial", "tb_cest", "banco"}

# "file table  reason": inserts left without the check, each with its reason.
PENDENTES = """
src/admin/manutencao/ImportacaoVendas.cpp iteorcamentor  codes of the external salesmen's file, staged as they come for the conversion outside this program
src/admin/manutencao/ImportacaoVendas.cpp orcamentor  codes of the external salesmen's file, staged as they come for the conversion outside this program
src/registry/people/clientes/GravacaoCliente.cpp itepreco  a new customer's price rows are read from Produto by the insert itself: each names a product that exists
"""

DECLARACAO = re.compile(r"^(\w+)\.([\w+]+)\s*(->|=>)\s*(\w+)\.([\w+]+)\s*(\|[^?]*)?(\?)?\s*$")
INSERT = re.compile(r"\bINSERT\s+INTO\s+\"?([A-Za-z_]\w*)\"?\s*\(([^()]*)\)", re.I)
LOTE = re.compile(r"\binsereEmLote\s*\(\s*[^,()]+,\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?\"([A-Za-z_]\w*)\"")
CHECA = re.compile(r"\bexige(?:Inseridos)?NomeadosExistem\s*\(\s*[^,()]+,\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?"
                   r"\"([A-Za-z_]\w*)\"")


def exigidas(raiz):
    """{table (lower case): [(columns, target)]} of the declarations a save must find named."""
    saida = defaultdict(list)
    pasta = os.path.join(raiz, "schema")
    for nome in sorted(os.listdir(pasta)):
        if not nome.endswith(".ref"):
            continue
        with open(os.path.join(pasta, nome), encoding="utf-8") as f:
            for linha in f:
                m = DECLARACAO.match(linha.split("#")[0].strip())
                # A part (=>) is the new row's own record, written by the same save: the insert's
                # check leaves it out.
                if not m or m.group(3) == "=>" or m.group(7) or m.group(4).lower() in OFICIAIS:
                    continue
                saida[m.group(1).lower()].append(({c.lower() for c in m.group(2).split("+")}, m.group(4)))
    return saida


def pendentes():
    saida = {}
    for linha in PENDENTES.strip().splitlines():
        if not linha.strip():
            continue
        arquivo, tabela, motivo = (linha.split(None, 2) + [""])[:3]
        saida[(arquivo, tabela.lower())] = motivo
    return saida


def achados(raiz):
    """{(file, table): first line} of the inserts whose file runs no check of the table."""
    refs = exigidas(raiz)
    inserts = {}
    for t in textos(raiz):
        for m in INSERT.finditer(t.sql):
            tabela = m.group(1).lower()
            colunas = {c.strip().strip('"').lower() for c in m.group(2).split(",")}
            construida = any("%" in c or not re.fullmatch(r"\w+", c) for c in colunas)
            if any(construida or (cols & colunas) for cols, _ in refs.get(tabela, [])):
                inserts.setdefault((t.arquivo, tabela), t.linha)
    src = os.path.join(raiz, "src")
    checados = defaultdict(set)
    for pasta, dirs, arquivos in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for nome in sorted(arquivos):
            if not nome.endswith((".cpp", ".h", ".hpp", ".cc")):
                continue
            caminho = os.path.join(pasta, nome)
            relativo = os.path.relpath(caminho, raiz).replace(os.sep, "/")
            with open(caminho, encoding="utf-8", errors="replace") as f:
                texto = sem_comentarios(f.read())
            for m in LOTE.finditer(texto):
                if m.group(1).lower() in refs:
                    inserts.setdefault((relativo, m.group(1).lower()), texto.count("\n", 0, m.start()) + 1)
            for m in CHECA.finditer(texto):
                checados[relativo].add(m.group(1).lower())
    return {k: v for k, v in inserts.items() if k[1] not in checados[k[0]]}


def main():
    raiz = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    falta = achados(raiz)
    lista = pendentes()
    erros = []
    for (arquivo, tabela), linha in sorted(falta.items()):
        if (arquivo, tabela) not in lista:
            erros.append(f"{arquivo}:{linha}: inserts into {tabela} without checking the codes it names still exist "
                         f"(zv::db::exigeInseridosNomeadosExistem after the write)")
    for (arquivo, tabela) in sorted(lista):
        if (arquivo, tabela) not in falta:
            erros.append(f"tools/nomeados_gravados.py: {arquivo} {tabela} is listed as pending but needs no entry now")
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
