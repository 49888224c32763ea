#!/usr/bin/env python3
"""Lists, per table, the columns that some statement of the program reads and none of its writers
sets, and fails on any not listed below as written outside the program or empty on purpose.

A column is read when a SELECT text names it through an alias of its table (L.dtDataHora with
Lancto L), or bare in a SELECT over that table alone. A column is set when an INSERT column list or
an UPDATE's SET of the table names it, or when a source that writes the table (an INSERT / UPDATE
text of it, a batched or copied write zv::db::insereEmLote / atualizaEmLote / gravaAlteracoes /
atualizaColunas / gravaListaAlterada of it, or a call of its writer TDAO<table>::insere / altera /
grava...) spells the column's name as a literal of its own (the column lists the writers take).
The texts are those of tools/sql_comum.py (sources under src/, tests left out).

Exit 1 naming the table and the columns.

    python3 tools/colunas_escritas.py [--todas] [raiz]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

from ordem_nulos import aliases, sem_textos_sql, REF, PALAVRAS
from sql_comum import esquema, textos

# Columns read and never set here, with the reason. "tabela.coluna  reason".
FORA_DO_PROGRAMA = """
caixa.dtDataHora  set by the cash writer from a text it builds (DAOCaixa: the hour window's moment)
itelcto.cdIteLcto  the item number, a key of the item map every writer fills (comChave)
ativacao.cdTipo  phone activations come from the cash-desk program; read by the device report
ativacao.dsLancamento  phone activations come from the cash-desk program
ativacao.dtData  phone activations come from the cash-desk program
ativacao.vlvalor  phone activations come from the cash-desk program
credito_vendedor.cdPessoa  salesman credit rows come from the cash-desk program; this program lists and deletes them
credito_vendedor.dsLancamento  salesman credit rows come from the cash-desk program
credito_vendedor.dsStatus  salesman credit rows come from the cash-desk program
credito_vendedor.dtData  salesman credit rows come from the cash-desk program
credito_vendedor.vlDesconto  salesman credit rows come from the cash-desk program
credito_vendedor.vlValor  salesman credit rows come from the cash-desk program
credito_vendedor.vlValorVenda  salesman credit rows come from the cash-desk program
cfop.CFP_flGeraDebitoCredito_ICMS  official table column loaded with the CFOP list
codigost.dsDescricao  official table of tax situation codes, loaded with its rows
codigost.dsLei  official table of tax situation codes, loaded with its rows
codigost.MemoAdic  official table of tax situation codes, loaded with its rows
estado.cdIBGE  official state codes, loaded with the states
itelcto.dsCancelado  an item cancelled alone comes from the cash-desk files or an older database; this program cancels whole launches
itelcto.dsNotaConsignado  consignment notes written by the cash-desk program
itelcto.nrSaldoConsignado  consignment balance written by the cash-desk program
itelcto.dsServico  service text of items typed at the cash desk (service orders keep theirs in IteOrcamento)
itelcto.id_Entrega  the delivery an item went on, written by the cash-desk program's delivery
itelcto.vlSimplesNacional  Simples Nacional credit of imported NF-e items, from older databases
iteorcamento.valorDesconto  service-order line discount from the cash desk's quotes
lancto.cdConvenio_H  hospital launches of the cash-desk program (patient's health plan)
lancto.dtMaterial  hospital launches of the cash-desk program (material use date)
lancto.nrProtocolo  NF-e authorisation protocol, written by the invoice issuer outside this program
orcamento.dsAprovado  quote approval given at the cash desk
produto.Fator_Compra  the purchase factor of one installation's factor group, not offered here; else product import files
produto.NaoCreditarIcmsCompra  product import files
produto.nrIR  product import files (income tax rate)
produto.nrTR  product import files
requisicao.cdCLiente  material requisitions typed at the cash desk
requisicao.cdVendedor  material requisitions typed at the cash desk
requisicao.dsempresa  material requisitions typed at the cash desk
requisicao.dtRequisicao  material requisitions typed at the cash desk
vendasperdidas.Justificativa  lost-sale records written by the cash-desk program
"""

INSERT = re.compile(r"\bINSERT\s+INTO\s+\"?([A-Za-z_]\w*)\"?\s*\(([^()]*)\)", re.I)
UPDATE = re.compile(r"\bUPDATE\s+\"?([A-Za-z_]\w*)\"?(?:\s+[A-Za-z_]\w*)?\s+SET\b(.*?)(?=\bWHERE\b|\bFROM\b|\bRETURNING\b|$)", re.I | re.S)
ESCRITA = re.compile(r"\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+\"?([A-Za-z_]\w*)", re.I)
LOTE = re.compile(r"\b(?:insereEmLote|atualizaEmLote|gravaAlteracoes|atualizaColunas|gravaListaAlterada)\s*\(\s*[^,()]+,\s*"
                  r"(?:QStringLiteral\s*\(\s*|QString\s*\(\s*)?\"([A-Za-z_]\w*)\"")
DAO = re.compile(r"\bTDAO([A-Za-z_]\w*?)::(?:insere|altera|grava)(\w*)\s*\(")
# A store's own helper given the table: insere(db, QStringLiteral("Cliente"), colunas).
# Document maps whose every writer takes the whole column list: the receipt line's writers all
# pass TDAORecibo::ColunasItem() (the map's names) with every field of the line set.
MAPAS_INTEIROS = {"iterecibo"}

# An INSERT whose table a placeholder names (INSERT INTO %1 (...)): the file's helper tables.
INSERT_VARIAVEL = re.compile(r"\bINSERT\s+INTO\s+%\d\s*\(([^()]*)\)", re.I)
AJUDANTE = re.compile(r"\b(?:insere|altera|grava)\w*\s*\(\s*\w+\s*,\s*(?:QStringLiteral\s*\(\s*)?\"([A-Za-z_]\w*)\"")


def lista_fora():
    saida = {}
    for linha in FORA_DO_PROGRAMA.strip().splitlines():
        if not linha.strip():
            continue
        chave, _, motivo = linha.strip().partition(" ")
        saida[chave.lower()] = motivo.strip()
    return saida


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--todas", action="store_true", help="also list the columns listed as set outside the program")
    a = p.parse_args()
    raiz = os.path.abspath(a.raiz)
    tabelas = esquema(raiz)
    lidas = defaultdict(set)      # table -> {column}
    onde = {}                     # (table, column) -> "file:line" of a read
    escritas = defaultdict(set)
    escritores = defaultdict(set)  # file -> {table}
    ajudadas = defaultdict(set)    # file -> {table} its own helpers are given by name
    por_arquivo = defaultdict(list)
    for t in textos(raiz):
        por_arquivo[t.arquivo].append(t)

    with_src = {}
    for arquivo in por_arquivo:
        with open(os.path.join(raiz, arquivo), encoding="utf-8", errors="replace") as f:
            with_src[arquivo] = f.read()
        for m in LOTE.finditer(with_src[arquivo]):
            escritores[arquivo].add(m.group(1).lower())
        for m in DAO.finditer(with_src[arquivo]):
            escritores[arquivo].add(m.group(1).lower())
            if m.group(2):
                escritores[arquivo].add(m.group(2).lower())  # TDAOPessoa::insereCliente
            if m.group(2).lower().startswith("ite"):
                escritores[arquivo].add("ite" + m.group(1).lower())  # TDAORecibo::insereItens: IteRecibo
        for m in AJUDANTE.finditer(with_src[arquivo]):
            escritores[arquivo].add(m.group(1).lower())
            ajudadas[arquivo].add(m.group(1).lower())

    for arquivo, lista in por_arquivo.items():
        do_arquivo = aliases(sem_textos_sql(" ".join(t.sql for t in lista)), tabelas)
        for t in lista:
            sql = sem_textos_sql(t.sql)
            for m in ESCRITA.finditer(sql):
                escritores[arquivo].add(m.group(1).lower())
            for m in INSERT.finditer(sql):
                for c in m.group(2).split(","):
                    escritas[m.group(1).lower()].add(c.strip().strip('"').lower())
            for m in INSERT_VARIAVEL.finditer(sql):
                for tabela in ajudadas.get(arquivo, ()):
                    for c in m.group(1).split(","):
                        escritas[tabela].add(c.strip().strip('"').lower())
            for m in UPDATE.finditer(sql):
                for parte in re.findall(r"(?:^|,)\s*(?:[A-Za-z_]\w*\.)?\"?([A-Za-z_]\w*)\"?\s*=", m.group(2)):
                    escritas[m.group(1).lower()].add(parte.lower())
            if not re.search(r"\bSELECT\b", sql, re.I):
                continue
            locais = aliases(sql, tabelas)
            for m in REF.finditer(sql):
                alias, coluna = m.group(1), m.group(2)
                if not alias:
                    continue
                cands = locais.get(alias.lower()) or do_arquivo.get(alias.lower()) or set()
                if len(cands) != 1:
                    continue
                (tabela, _), = cands
                if coluna.lower() in tabelas[tabela]:
                    lidas[tabela].add(coluna.lower())
                    onde.setdefault((tabela, coluna.lower()), "%s:%d" % (arquivo, t.linha))
            # SELECT a, b FROM T (one table, no alias)
            for m in re.finditer(r"\bSELECT\s+(.*?)\s+FROM\s+\"?([A-Za-z_]\w*)\"?\s*(?:WHERE|ORDER|GROUP|LIMIT|$)", sql, re.I | re.S):
                tabela = m.group(2).lower()
                if tabela not in tabelas:
                    continue
                for ref in REF.finditer(m.group(1)):
                    if not ref.group(1) and ref.group(2).lower() in tabelas[tabela]:
                        lidas[tabela].add(ref.group(2).lower())
                        onde.setdefault((tabela, ref.group(2).lower()), "%s:%d" % (arquivo, t.linha))

    # A full-row map (the product's): every column it maps is written with the row.
    for arquivo, texto in with_src.items():
        for m in re.finditer(r"#define\s+(ZV_COLUNA_\w+)\s*\(\s*\w+\s*\)\s*\\?\s*\n?(.*)", texto):
            if "ZV_COLUNA_DOCUMENTO" in m.group(2):
                # A document map: each writer names the columns it writes, unless every writer
                # takes the map's whole list (MAPAS_INTEIROS).
                tabela = re.search(r'QStringLiteral\("([A-Za-z_]\w*)"\)', texto[m.end():m.end() + 500])
                if not tabela or tabela.group(1).lower() not in MAPAS_INTEIROS:
                    continue
            tabela = re.search(r'QStringLiteral\("([A-Za-z_]\w*)"\)', texto[m.end():m.end() + 3000])
            colunas = set(c.lower() for c in re.findall(r"\b%s\((\w+)\)" % m.group(1), texto))
            for t in set(tabelas) & ({tabela.group(1).lower()} if tabela else set()) | set(escritores.get(arquivo, ())):
                if t in tabelas:
                    escritas[t] |= colunas & set(tabelas[t])
    # The writers' own column lists: literals of a writing file that name a column of its table.
    for arquivo, tabs in escritores.items():
        nomes = set(s.lower() for s in re.findall(r'"([A-Za-z_]\w*)"', with_src.get(arquivo, "")))
        for tabela in tabs:
            if tabela in tabelas:
                escritas[tabela] |= nomes & set(tabelas[tabela])

    fora = lista_fora()
    falhas = 0
    for tabela in sorted(lidas):
        if tabela not in escritas:
            continue  # a table this program never writes: filled elsewhere (registries of the system, imports)
        # Keys are written with every row (or numbered by the engine).
        nunca = sorted(c for c in lidas[tabela] - escritas[tabela]
                       if tabelas[tabela][c].nula and tabelas[tabela][c].tipo != "IDENTITY")
        for c in nunca:
            chave = "%s.%s" % (tabela, c)
            nome = "%s.%s" % (tabelas[tabela][c].nome if False else tabela, tabelas[tabela][c].nome)
            if chave in fora:
                if a.todas:
                    print("fora  %-40s %s" % (nome, fora[chave]))
                continue
            falhas += 1
            print("FALHA %-40s lida em %s e nunca escrita" % (nome, onde[(tabela, c)]))
    print("%d colunas" % falhas)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
