#!/usr/bin/env python3
"""Checks that production names are unique under src/ (tests left out):

  1. no two source files share a base name (Montagem.cpp in two folders), whatever the case;
  2. no two classes or structs declared at namespace scope in headers share a name, whatever the
     case: a class named as the system names its units (T + a capital: TDAOParcela, TFrmCdProduto,
     TfrmRelExtrato) is unique in the whole tree, in any namespace (TDaoParcela and TDAOParcela
     clash); any other class (a helper row or filter such as Coluna, Filtro) is unique by its
     qualified name (zv::caixa::ItemLista and zv::vendas::escolar::ItemLista do not clash).

Classes of a source file's own (anonymous namespace, function scope) and nested classes are
local to their unit and not checked. The precompiled-header files each library keeps (pch.h,
pch.cpp) are build plumbing, not units, and are left out.

Exit 1 (listing each clash) when a name is taken twice.

    python3 tools/nomes_unicos.py [raiz]
"""
import os
import re
import sys
from collections import defaultdict

EXTENSOES = (".cpp", ".h", ".hpp", ".cc")
FORA = {"pch.h", "pch.cpp"}
# The system's unit classes: T and a capital (TDAOProduto), or T, a lower-case prefix and a capital
# (TfrmRelExtrato, TdmDados).
UNIDADE = re.compile(r"^T(?:[A-Z]|[a-z]{2,3}[A-Z])")

DECLARACAO = re.compile(
    r"\b(class|struct|namespace)\s+(?:\[\[[^\]]*\]\]\s*)?(?:[A-Z_][A-Z0-9_]*_EXPORT\s+)?([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)?"
    r"\s*(?:final\s*)?([:{;])?")


def sem_comentarios_e_textos(texto):
    """The source with comments, string and character literals blanked (line breaks kept)."""
    saida = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if c in "\"'":
            fim = i + 1
            while fim < n and texto[fim] != c and texto[fim] != "\n":
                fim += 2 if texto[fim] == "\\" else 1
            saida.append(c + " " * max(0, fim - i - 1) + c)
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


def classes_do_cabecalho(texto):
    """[(namespace, name, line)] of the classes and structs defined at namespace scope."""
    texto = sem_comentarios_e_textos(texto)
    texto = re.sub(r"^\s*#.*$", "", texto, flags=re.M)
    achadas = []
    pilha = []  # one entry per open brace: the namespace name it opens, or None for any other scope
    pendente = None  # what the next "{" opens
    i = 0
    for m in re.finditer(r"[{};]|\b(?:class|struct|namespace|enum)\b", texto):
        simbolo = m.group(0)
        if simbolo in ("class", "struct", "namespace"):
            if simbolo == "namespace" or all(p is not None for p in pilha):
                d = DECLARACAO.match(texto, m.start())
                if d and d.group(3) in ("{", ":") and d.group(2):
                    if simbolo == "namespace":
                        pendente = ("ns", d.group(2))
                    elif "::" not in d.group(2):
                        linha = texto.count("\n", 0, m.start()) + 1
                        # Enclosing namespaces; an anonymous one makes the class local.
                        if all(p for p in pilha):
                            achadas.append(("::".join(pilha), d.group(2), linha))
                        pendente = ("outro", None)
                elif d and simbolo == "namespace" and d.group(3) == "{":
                    pendente = ("ns", "")  # anonymous namespace
        elif simbolo == "enum":
            pendente = ("outro", None)
        elif simbolo == "{":
            if pendente and pendente[0] == "ns":
                pilha.append(pendente[1])
            else:
                pilha.append(None)
            pendente = None
        elif simbolo == "}":
            if pilha:
                pilha.pop()
            pendente = None
        elif simbolo == ";":
            pendente = None
    return achadas


def main():
    raiz = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arquivos = defaultdict(list)
    classes = defaultdict(list)
    src = os.path.join(raiz, "src")
    for pasta, dirs, nomes in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for nome in sorted(nomes):
            if not nome.endswith(EXTENSOES) or nome in FORA:
                continue
            caminho = os.path.join(pasta, nome)
            relativo = os.path.relpath(caminho, raiz).replace(os.sep, "/")
            arquivos[nome.lower()].append(relativo)
            if nome.endswith((".h", ".hpp")):
                with open(caminho, encoding="utf-8", errors="replace") as f:
                    for ns, classe, linha in classes_do_cabecalho(f.read()):
                        classes[classe.lower()].append((ns, classe, "%s:%d" % (relativo, linha)))

    falhas = 0
    # The unit classes by their name, the others by their qualified name.
    porNome = defaultdict(list)
    for declaracoes in classes.values():
        for ns, classe, onde in declaracoes:
            chave = classe.lower() if UNIDADE.match(classe) else (ns + "::" + classe).lower()
            porNome[chave].append((ns, classe, onde))
    classes = porNome
    for nome in sorted(arquivos):
        if len(arquivos[nome]) > 1:
            falhas += 1
            print("FALHA arquivo %s em %d pastas:" % (os.path.basename(arquivos[nome][0]), len(arquivos[nome])))
            for caminho in arquivos[nome]:
                print("    " + caminho)
    for nome in sorted(classes):
        declaracoes = classes[nome]
        # A class declared twice under one spelling and namespace in one file is one class.
        distintas = {(ns, classe, onde.split(":")[0]) for ns, classe, onde in declaracoes}
        if len(distintas) > 1:
            falhas += 1
            print("FALHA classe %s declarada %d vezes:" % (declaracoes[0][1], len(distintas)))
            for ns, classe, onde in declaracoes:
                print("    %s%s  %s" % (ns + "::" if ns else "", classe, onde))
    if not falhas:
        print("ok    %d arquivos e %d classes de produção com nomes únicos" % (sum(map(len, arquivos.values())), len(classes)))
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
