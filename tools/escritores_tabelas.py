#!/usr/bin/env python3
"""Checks that each listed table is written by one file under src/ (tests left out): every
statement text of the listed kinds that writes it is in the file the table names.

A statement text is an "INSERT INTO <table>", "UPDATE <table>" or "DELETE FROM <table>" inside a
string literal, a batched write zv::db::insereEmLote / zv::db::atualizaEmLote(<connection>,
"<table>", ...), or the save of a loaded copy zv::db::gravaAlteracoes / atualizaColunas /
gravaListaAlterada(<connection>, "<table>", ...) (the last also deletes). Comments are skipped.

Exit 1 (with the offending files) when a listed table is written, in a kind its row checks, from
any other file.

    python3 tools/escritores_tabelas.py [--tabela PedidoCompra ...] [--lista] [raiz]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

from escritores_documentos import literais, sem_comentarios

# One row per table: the table, the one file that may write it, and the kinds of statement checked.
TABELAS = """
Lancto          src/domain/documentos/DAOLancto.cpp         INSERT UPDATE DELETE
IteLcto         src/domain/documentos/DAOLancto.cpp         INSERT UPDATE DELETE
Parcela         src/domain/documentos/DAOParcela.cpp        INSERT UPDATE DELETE
Caixa           src/domain/documentos/DAOCaixa.cpp          INSERT UPDATE DELETE
Recibo          src/domain/documentos/DAORecibo.cpp         INSERT UPDATE DELETE
IteRecibo       src/domain/documentos/DAORecibo.cpp         INSERT UPDATE DELETE
Boleto          src/domain/boleto/DAOBoleto.cpp             INSERT UPDATE DELETE
ENTREGA         src/aftersale/entregas/DAOEntrega.cpp       INSERT UPDATE DELETE
Item_Entrega    src/aftersale/entregas/DAOEntrega.cpp       INSERT UPDATE DELETE
PedidoCompra    src/domain/compras/DAOPedidoCompra.cpp      INSERT UPDATE DELETE
ItePedComp      src/domain/compras/DAOPedidoCompra.cpp      INSERT UPDATE DELETE
LivroPedido     src/domain/compras/DAOPedidoCompra.cpp      INSERT UPDATE DELETE
Cotacao         src/domain/compras/DAOCotacao.cpp           INSERT UPDATE DELETE
IteCotacao      src/domain/compras/DAOCotacao.cpp           INSERT UPDATE DELETE
PrecoCotacao    src/domain/compras/DAOCotacao.cpp           INSERT UPDATE DELETE
Produto         src/domain/produtos/DAOProdutoLinha.cpp     INSERT UPDATE DELETE
ItePromocao     src/domain/produtos/DAOProdutoPromocao.cpp  INSERT UPDATE DELETE
IteLote         src/domain/produtos/DAOLote.cpp             INSERT UPDATE DELETE
"""

ESCRITA = re.compile(r'\b(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z_][A-Za-z0-9_]*)', re.IGNORECASE)
LOTE = re.compile(r'\b(insereEmLote|atualizaEmLote|gravaAlteracoes|atualizaColunas|gravaListaAlterada)\s*\(\s*[^,()]+,\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?'
                  r'"([A-Za-z_][A-Za-z0-9_]*)"')
TIPO_LOTE = {"insereEmLote": "INSERT", "atualizaEmLote": "UPDATE", "gravaAlteracoes": "UPDATE",
             "atualizaColunas": "UPDATE", "gravaListaAlterada": "INSERT"}


def tabelas():
    """{table (lower case): (spelling, file, {kinds})} of the list above."""
    lista = {}
    for linha in TABELAS.strip().splitlines():
        tabela, arquivo, *tipos = linha.split()
        lista[tabela.lower()] = (tabela, arquivo, set(tipos))
    return lista


def textos_de_escrita(raiz):
    """{(table (lower case), kind): [(file, line)]} of every write statement text under src/."""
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
                for m in ESCRITA.finditer(conteudo):
                    tipo = m.group(1).split()[0].upper()
                    achados[(m.group(2).lower(), tipo)].append((relativo, linha(inicio + m.start())))
            for m in LOTE.finditer(texto):
                achados[(m.group(2).lower(), TIPO_LOTE[m.group(1)])].append((relativo, linha(m.start())))
    return achados


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--tabela", action="append", help="check only these tables of the list (repeatable)")
    p.add_argument("--lista", action="store_true", help="list every write text of the checked tables")
    a = p.parse_args()
    raiz = os.path.abspath(a.raiz)
    achados = textos_de_escrita(raiz)
    lista = tabelas()

    falhas = 0
    for chave in [t.lower() for t in a.tabela] if a.tabela else list(lista):
        if chave not in lista:
            print("FALHA %-14s não está na lista de tabelas" % chave)
            falhas += 1
            continue
        tabela, arquivo, tipos = lista[chave]
        textos = [(tipo, *onde) for tipo in sorted(tipos) for onde in achados.get((chave, tipo), [])]
        fora = [t for t in textos if t[1] != arquivo]
        if a.lista:
            for tipo, onde, n in textos:
                print("      %-14s %-6s %s:%d" % (tabela, tipo, onde, n))
        if not fora:
            print("ok    %-14s %s (%s)" % (tabela, arquivo, " ".join(sorted(tipos))))
            continue
        falhas += 1
        print("FALHA %-14s escrito fora de %s:" % (tabela, arquivo))
        for tipo, onde, n in fora:
            print("    %-6s %s:%d" % (tipo, onde, n))
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
