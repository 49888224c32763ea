#!/usr/bin/env python3
"""Lists the statement texts that insert into each table under src/ (tests left out) and checks
that each shared document table has one writer: a single insert text, in its writer unit in
src/domain/documentos/.

A statement text is an "INSERT INTO <table>" inside a string literal, or a batched insert
zv::db::insereEmLote(<connection>, "<table>", ...). Comments are skipped.

Exit 1 (with the offending files) when a shared document table is inserted by more than one
statement text or outside src/domain/documentos/.

    python3 tools/escritores_documentos.py [--tabela Lancto ...] [--lista] [raiz]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

DOCUMENTOS = ["Lancto", "IteLcto", "Parcela", "Caixa", "Recibo", "IteRecibo"]
UNIDADES = "src/domain/documentos/"

INSERT = re.compile(r'INSERT\s+INTO\s+"?([A-Za-z_][A-Za-z0-9_]*)', re.IGNORECASE)
LOTE = re.compile(r'insereEmLote\s*\(\s*[^,()]+,\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?"([A-Za-z_][A-Za-z0-9_]*)"')


def sem_comentarios(texto):
    """The source with its comments blanked (line breaks kept, string literals untouched)."""
    saida = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if c == '"' or c == "'":
            fim = i + 1
            while fim < n and texto[fim] != c and texto[fim] != "\n":
                fim += 2 if texto[fim] == "\\" else 1
            saida.append(texto[i:fim + 1])
            i = fim + 1
        elif texto.startswith("//", i):
            fim = texto.find("\n", i)
            i = n if fim < 0 else fim
        elif texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            fim = n if fim < 0 else fim + 2
            saida.append("\n" * texto.count("\n", i, fim))
            i = fim
        else:
            saida.append(c)
            i += 1
    return "".join(saida)


def literais(texto):
    """(offset, content) of each string literal of the source."""
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', texto):
        yield m.start(1), m.group(1)


def textos_de_insercao(raiz):
    """{table (lower case): [(spelling, file, line)]} of every insert statement text under src/."""
    achados = defaultdict(list)
    src = os.path.join(raiz, "src")
    for pasta, dirs, arquivos in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for nome in sorted(arquivos):
            if not nome.endswith((".cpp", ".h", ".hpp", ".cc")):
                continue
            caminho = os.path.join(pasta, nome)
            relativo = os.path.relpath(caminho, raiz).replace(os.sep, "/")
            with open(caminho, encoding="utf-8", errors="replace") as f:
                texto = sem_comentarios(f.read())
            linha = lambda pos: texto.count("\n", 0, pos) + 1
            for inicio, conteudo in literais(texto):
                for m in INSERT.finditer(conteudo):
                    achados[m.group(1).lower()].append((m.group(1), relativo, linha(inicio + m.start())))
            for m in LOTE.finditer(texto):
                achados[m.group(1).lower()].append((m.group(1), relativo, linha(m.start())))
    return achados


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--tabela", action="append", help="check only these tables (repeatable)")
    p.add_argument("--lista", action="store_true", help="list the insert texts of every table")
    a = p.parse_args()
    raiz = os.path.abspath(a.raiz)
    achados = textos_de_insercao(raiz)

    if a.lista:
        for tabela in sorted(achados, key=lambda t: (-len(achados[t]), t)):
            textos = achados[tabela]
            print("%s: %d" % (textos[0][0], len(textos)))
            for _, arquivo, linha in textos:
                print("    %s:%d" % (arquivo, linha))

    verificadas = a.tabela or DOCUMENTOS
    falhas = 0
    for tabela in verificadas:
        textos = achados.get(tabela.lower(), [])
        fora = [t for t in textos if not t[1].startswith(UNIDADES)]
        unidades = {os.path.splitext(t[1])[0] for t in textos}
        if len(textos) <= 1 and not fora and len(unidades) <= 1:
            print("ok    %-10s %s" % (tabela, ("%s:%d" % textos[0][1:]) if textos else "nenhum texto de inserção"))
            continue
        falhas += 1
        print("FALHA %-10s %d textos de inserção, %d fora de %s:" % (tabela, len(textos), len(fora), UNIDADES))
        for _, arquivo, linha in textos:
            print("    %s:%d" % (arquivo, linha))
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
