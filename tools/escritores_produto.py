#!/usr/bin/env python3
"""Checks that the product tables have one writer file each under src/ (tests left out): every
statement text that inserts into, updates or deletes from Produto, ItePromocao or IteLote is in
its writer file in src/domain/produtos/.

A statement text is an "INSERT INTO <table>", "UPDATE <table>" or "DELETE FROM <table>" inside a
string literal, or a batched write zv::db::insereEmLote / zv::db::atualizaEmLote(<connection>,
"<table>", ...). Comments are skipped.

Exit 1 (with the offending files) when a table is written outside its writer file.

    python3 tools/escritores_produto.py [--lista] [raiz]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from escritores_documentos import literais, sem_comentarios  # noqa: E402

ESCRITORES = {
    "Produto": "src/domain/produtos/DAOProdutoLinha.cpp",
    "ItePromocao": "src/domain/produtos/DAOProdutoPromocao.cpp",
    "IteLote": "src/domain/produtos/DAOLote.cpp",
}

ESCRITA = re.compile(r'\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z_][A-Za-z0-9_]*)', re.IGNORECASE)
LOTE = re.compile(r'(?:insereEmLote|atualizaEmLote)\s*\(\s*[^,()]+,\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?"([A-Za-z_][A-Za-z0-9_]*)"')


def textos_de_escrita(raiz):
    """{table (lower case): [(file, line)]} of every write statement text under src/."""
    achados = defaultdict(list)
    for pasta, dirs, arquivos in os.walk(os.path.join(raiz, "src")):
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
                for m in ESCRITA.finditer(conteudo):
                    achados[m.group(1).lower()].append((relativo, linha(inicio + m.start())))
            for m in LOTE.finditer(texto):
                achados[m.group(1).lower()].append((relativo, linha(m.start())))
    return achados


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--lista", action="store_true", help="list every write text of the checked tables")
    a = p.parse_args()
    achados = textos_de_escrita(os.path.abspath(a.raiz))
    falhas = 0
    for tabela, escritor in ESCRITORES.items():
        textos = achados.get(tabela.lower(), [])
        fora = [t for t in textos if t[0] != escritor]
        if a.lista:
            for arquivo, linha in textos:
                print("      %-11s %s:%d" % (tabela, arquivo, linha))
        if not fora:
            print("ok    %-11s %d textos de escrita, todos em %s" % (tabela, len(textos), escritor))
            continue
        falhas += 1
        print("FALHA %-11s %d textos de escrita fora de %s:" % (tabela, len(fora), escritor))
        for arquivo, linha in fora:
            print("    %s:%d" % (arquivo, linha))
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
