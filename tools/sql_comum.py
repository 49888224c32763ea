#!/usr/bin/env python3
"""What the checks over the program's SQL texts share: the schema's columns and the statement texts
of the sources.

The schema: every CREATE TABLE of schema/*.sql, each column with its declared type and whether it
may be NULL (not declared NOT NULL and not part of the primary key).

The statements: the string literals of every C++ source under src/ (tests left out), comments
skipped, the literals of one C++ statement (up to ; { or }) joined with a space, as the code joins
them into one SQL text. A text built from named pieces (a constant spelled elsewhere in the file,
an argument) keeps only the literals the statement itself spells; the file's other literals stay
at hand for the look-up of aliases (FROM Lancto L in a shared constant).
"""
import os
import re
from collections import namedtuple

Coluna = namedtuple("Coluna", "nome tipo nula")
Texto = namedtuple("Texto", "arquivo linha sql linhas funcao")  # linhas: [(offset in sql, line, file offset, length)]

CRIA = re.compile(r"CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?\"?([A-Za-z_][A-Za-z0-9_]*)\"?\s*\(", re.I)


def _corpo(texto, inicio):
    """The text between the parenthesis opened just before inicio and its match."""
    nivel, i = 1, inicio
    while i < len(texto) and nivel:
        if texto[i] == "(":
            nivel += 1
        elif texto[i] == ")":
            nivel -= 1
        i += 1
    return texto[inicio:i - 1]


def _partes(corpo):
    """The top-level comma-separated parts of a parenthesised list."""
    partes, nivel, atual = [], 0, []
    for c in corpo:
        if c == "(":
            nivel += 1
        elif c == ")":
            nivel -= 1
        if c == "," and nivel == 0:
            partes.append("".join(atual))
            atual = []
        else:
            atual.append(c)
    partes.append("".join(atual))
    return [p.strip() for p in partes if p.strip()]


def esquema(raiz):
    """{table (lower case): {column (lower case): Coluna}} of every table of schema/."""
    tabelas = {}
    pasta = os.path.join(raiz, "schema")
    for nome in sorted(os.listdir(pasta)):
        if not nome.endswith(".sql"):
            continue
        with open(os.path.join(pasta, nome), encoding="utf-8") as f:
            texto = re.sub(r"--[^\n]*", "", f.read())
        for m in CRIA.finditer(texto):
            colunas = tabelas.setdefault(m.group(1).lower(), {})
            chave = set()
            definidas = []
            for parte in _partes(_corpo(texto, m.end())):
                pk = re.match(r"PRIMARY\s+KEY\s*\((.*)\)", parte, re.I | re.S)
                if pk:
                    chave |= {c.strip().strip('"').lower() for c in pk.group(1).split(",")}
                    continue
                if re.match(r"(UNIQUE|FOREIGN|CHECK|CONSTRAINT)\b", parte, re.I):
                    continue
                palavras = parte.split()
                nome_col = palavras[0].strip('"')
                tipo = palavras[1].upper() if len(palavras) > 1 else ""
                nula = not re.search(r"\bNOT\s+NULL\b|\bPRIMARY\s+KEY\b", parte, re.I) and tipo != "IDENTITY"
                definidas.append((nome_col, tipo, nula))
            for nome_col, tipo, nula in definidas:
                colunas[nome_col.lower()] = Coluna(nome_col, tipo, nula and nome_col.lower() not in chave)
    return tabelas


def sem_comentarios(texto):
    """The source with its comments blanked to spaces (line breaks and positions kept)."""
    saida, i, n = [], 0, len(texto)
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
            fim = n if fim < 0 else fim
            saida.append(" " * (fim - i))
            i = fim
        elif texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            fim = n if fim < 0 else fim + 2
            saida.append(re.sub(r"[^\n]", " ", texto[i:fim]))
            i = fim
        else:
            saida.append(c)
            i += 1
    return "".join(saida)


def textos(raiz):
    """[Texto] of every C++ statement of src/ (tests left out) that spells a literal: its file, the
    line of its first literal, the joined literals, and the line of each literal's start."""
    saida = []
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
            saida.extend(_textos_do_arquivo(relativo, texto))
    return saida


def _textos_do_arquivo(relativo, texto):
    """The statements of one file. A statement's literals are joined; each keeps the number of the
    function it is in (a text built over several statements of one function by += shares it) and,
    per literal, its offset in the joined text, its line and its place in the file (None when it
    holds an escape, so that its offsets differ from the file's)."""
    grupos, atual, linha, i, n = [], [], 1, 0, len(texto)
    nivel, pilha, funcao = 0, [], 0
    while i < n:
        c = texto[i]
        if c == "\n":
            linha += 1
            i += 1
        elif c == '"':
            j, buf, escape = i + 1, [], False
            while j < n and texto[j] != '"' and texto[j] != "\n":
                if texto[j] == "\\":
                    seguinte = texto[j + 1:j + 2]
                    buf.append(" " if seguinte in ("n", "t", "r") else seguinte)
                    escape = True
                    j += 2
                    continue
                buf.append(texto[j])
                j += 1
            atual.append((linha, "".join(buf), None if escape else i + 1))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and texto[j] != "'" and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            i = j + 1
        else:
            if c in ";{}" and atual:
                grupos.append((funcao, atual))
                atual = []
            if c == "{":
                antes = texto[max(0, i - 200):i]
                espaco = re.search(r"\b(namespace(\s+[\w:]+)?|extern\s+\"C\")\s*$", antes) is not None
                pilha.append(espaco)
                if not espaco:
                    nivel += 1
            elif c == "}" and pilha:
                if not pilha.pop():
                    nivel -= 1
                    if nivel == 0:
                        funcao += 1
            elif c == ";" and nivel == 0:
                funcao += 1
            i += 1
    if atual:
        grupos.append((funcao, atual))
    saida = []
    for funcao, g in grupos:
        inicios, pos = [], 0
        for l, s, onde in g:
            inicios.append((pos, l, onde, len(s)))
            pos += len(s) + 1
        saida.append(Texto(relativo, g[0][0], " ".join(s for _, s, _ in g), inicios, funcao))
    return saida


def linha_de(texto, pos):
    """The source line of the literal holding position pos of a joined text."""
    linha = texto.linha
    for inicio, l, _, _ in texto.linhas:
        if inicio > pos:
            break
        linha = l
    return linha


def lugar_no_arquivo(texto, pos):
    """The file offset of position pos of a joined text, None when it falls between literals or in
    one holding an escape."""
    for inicio, _, onde, tamanho in texto.linhas:
        if inicio <= pos <= inicio + tamanho:
            return None if onde is None else onde + pos - inicio
    return None


def e_sql(sql):
    return re.search(r"\b(SELECT|UPDATE|INSERT|DELETE|ORDER\s+BY)\b", sql, re.I) is not None
