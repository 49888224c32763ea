#!/usr/bin/env python3
"""Lists the statement texts that insert into each table under src/ (tests left out) and checks
that each shared document table has one writer: a single insert text, in its writer unit in
src/domain/documentos/. Then checks the launch's stamp: every function of the units that write a
launch's rows (header, items, instalments, cash rows, receipts, slips, deliveries) whose body holds
a write text of those tables also moves the stamp of the launches it writes (a call of
TDAOLancto::carimba or one of its kin, or nrVersao written in the statement itself), unless it is
one of the few listed below with the reason it needs none.

A statement text is an "INSERT INTO <table>" inside a string literal, or a batched insert
zv::db::insereEmLote(<connection>, "<table>", ...). For the stamp, also "UPDATE <table>" and
"DELETE FROM <table>". Comments are skipped.

Exit 1 (with the offending files or functions) when a shared document table is inserted by more
than one statement text or outside src/domain/documentos/, or a writer of a launch's rows leaves
its stamp.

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


# The units that write a launch's rows, with the tables of those rows each one writes.
ESCRITORES_DO_LANCAMENTO = {
    "src/domain/documentos/DAOLancto.cpp": ["Lancto", "IteLcto"],
    "src/domain/documentos/DAOParcela.cpp": ["Parcela"],
    "src/domain/documentos/DAOCaixa.cpp": ["Caixa"],
    "src/domain/documentos/DAORecibo.cpp": ["Recibo", "IteRecibo"],
    "src/domain/boleto/DAOBoleto.cpp": ["Boleto"],
    "src/aftersale/entregas/DAOEntrega.cpp": ["ENTREGA", "Item_Entrega"],
}
# Functions that hold a write text and rightly move no stamp.
SEM_CARIMBO = {
    "TDAOLancto::textosNumeracao": "answers texts the new sale's numbering runs in the transaction that inserted it",
    "TDAOParcela::textoNumeracao": "answers a text the new sale's numbering runs in the transaction that inserted it",
    "TDAOCaixa::textoNumeracao": "answers a text the new sale's numbering runs in the transaction that inserted it",
    "TDAORecibo::textoNumeracaoItem": "answers a text the new sale's numbering runs in the transaction that inserted it",
    "TDAOLancto::excluiAjustesAte": "deletes whole launches (their header rows): no copy of them can be claimed after",
    "TDAORecibo::insere": "a new receipt names no launch until its lines, which stamp theirs",
    "TDAOLancto::excluiComplementares": "deletes whole launches (their header rows): no copy of them can be claimed after",
    "TDAOCaixa::excluiComplementares": "the cash rows of the complementary launches its transaction deletes whole next",
}
ESCRITA = re.compile(r'\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z_][A-Za-z0-9_]*)', re.IGNORECASE)
CARIMBO = re.compile(r'\bcarimba\w*\s*\(|nrVersao')
CABECALHO = re.compile(r'([A-Za-z_~][\w]*(?:::[A-Za-z_~][\w]*)*)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:->[^{;]*)?$', re.S)


def sem_textos(texto):
    """The source with each string literal's content blanked (same length), for matching braces."""
    return re.sub(r'"((?:[^"\\\n]|\\.)*)"', lambda m: '"' + " " * len(m.group(1)) + '"', texto)


def funcoes(texto):
    """(name, body) of every function defined at namespace level in the source (comments skipped)."""
    # Preprocessor lines blanked too: a namespace after the includes still opens at namespace level.
    limpo = re.sub(r'(?m)^[ \t]*#.*$', lambda m: " " * len(m.group(0)), sem_textos(texto))
    achadas = []
    inicio = 0  # where the current declaration starts
    i, n = 0, len(limpo)
    while i < n:
        c = limpo[i]
        if c in ";}":
            inicio = i + 1
        elif c == "{":
            cabecalho = limpo[inicio:i].strip()
            if re.match(r'^(?:inline\s+)?namespace\b', cabecalho) or cabecalho.startswith('extern "'):
                inicio = i + 1  # a namespace's contents are at namespace level too
            else:
                profundidade, j = 1, i + 1
                while j < n and profundidade:
                    profundidade += {"{": 1, "}": -1}.get(limpo[j], 0)
                    j += 1
                nome = CABECALHO.search(cabecalho)
                if nome:
                    achadas.append((nome.group(1), texto[i:j]))
                i, inicio = j, j
                continue
        i += 1
    return achadas


def escritores_sem_carimbo(raiz):
    """[(file, function, tables)] of the functions of the launch's writers that write its rows
    without moving its stamp."""
    faltas = []
    for arquivo, tabelas in sorted(ESCRITORES_DO_LANCAMENTO.items()):
        caminho = os.path.join(raiz, arquivo)
        if not os.path.exists(caminho):
            faltas.append((arquivo, "(arquivo não encontrado)", []))
            continue
        with open(caminho, encoding="utf-8", errors="replace") as f:
            texto = sem_comentarios(f.read())
        nomes = {t.lower() for t in tabelas}
        for nome, corpo in funcoes(texto):
            escritas = set()
            for _, conteudo in literais(corpo):
                escritas |= {m.group(1) for m in ESCRITA.finditer(conteudo) if m.group(1).lower() in nomes}
            escritas |= {m.group(1) for m in LOTE.finditer(corpo) if m.group(1).lower() in nomes}
            if escritas and not CARIMBO.search(corpo) and nome not in SEM_CARIMBO:
                faltas.append((arquivo, nome, sorted(escritas)))
    return faltas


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
    faltas = escritores_sem_carimbo(raiz)
    for arquivo, nome, tabelas_escritas in faltas:
        print("FALHA carimbo    %s %s escreve %s sem mover o carimbo do lançamento (TDAOLancto::carimba)"
              % (arquivo, nome, ", ".join(tabelas_escritas)))
    if not faltas:
        print("ok    carimbo    cada escritor das linhas de um lançamento move o seu carimbo")
    return 1 if falhas or faltas else 0


if __name__ == "__main__":
    sys.exit(main())
