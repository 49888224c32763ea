#!/usr/bin/env python3
"""A statement that names one record names its whole key.

Reads the keys of every table of schema/*.sql (its primary key and each unique constraint or
unique index) and the statement texts under src/ (tests left out): each string literal, joined
with the literals that follow it where only `QStringLiteral(`, `QString(`, `+`, brackets and
blanks stand between them. For every UPDATE <table> … WHERE … and DELETE FROM <table> … WHERE …
over a table with a key of several columns, the WHERE clause (up to RETURNING) names either none
of that key's columns (a statement over many rows, by another condition) or all of them; one that
names some but not all is an error, unless those it names are the columns by which the table's
rows name another record (a declaration of schema/*.ref: the lines of one document, the rows of one
person), or a comment within the three lines above the statement
(or on its own lines) says `partial key:` and why (every instalment of a launch, every line of a
document). An INSERT … ON CONFLICT (<columns>) names a key of its table exactly.

Exit 1 listing each statement found, with its file, line, table, the key and the columns missing.

    python3 tools/chaves_inteiras.py [--lista] [raiz]
"""
import argparse
import os
import re
import sys

from escritores_documentos import literais, sem_comentarios

IDENT = r'[A-Za-z_][A-Za-z0-9_]*'
ENTRE_LITERAIS = re.compile(r'^(?:\s|\+|\(|\)|QStringLiteral|QString|QLatin1String|u8)*$')
ESCRITA = re.compile(r'\b(UPDATE|DELETE\s+FROM)\s+"?(' + IDENT + r')"?', re.IGNORECASE)
CONFLITO = re.compile(r'\bINSERT\s+INTO\s+"?(' + IDENT + r')"?.*?\bON\s+CONFLICT\s*\(([^)]*)\)', re.IGNORECASE | re.DOTALL)
MARCA = re.compile(r'partial key:\s*\S', re.IGNORECASE)


def chaves_do_esquema(raiz):
    """{table (lower case): [key as a tuple of lower-case columns]} of the schema files."""
    chaves = {}
    pasta = os.path.join(raiz, "schema")
    for nome in sorted(os.listdir(pasta)):
        if not nome.endswith(".sql"):
            continue
        with open(os.path.join(pasta, nome), encoding="utf-8") as f:
            texto = re.sub(r'--[^\n]*', '', f.read())
        for m in re.finditer(r'CREATE\s+TABLE\s+(' + IDENT + r')\s*\((.*?)\);', texto, re.IGNORECASE | re.DOTALL):
            tabela = m.group(1).lower()
            corpo = m.group(2)
            lista = chaves.setdefault(tabela, [])
            for r in re.finditer(r'\b(?:PRIMARY\s+KEY|UNIQUE)\s*\(([^)]*)\)', corpo, re.IGNORECASE):
                lista.append(tuple(c.strip().lower() for c in r.group(1).split(',')))
            for linha in corpo.split(','):
                c = re.match(r'\s*(' + IDENT + r')\s+\w.*\bPRIMARY\s+KEY\b', linha, re.IGNORECASE | re.DOTALL)
                if c and c.group(1).upper() not in ("PRIMARY", "UNIQUE", "FOREIGN"):
                    lista.append((c.group(1).lower(),))
        for m in re.finditer(r'CREATE\s+UNIQUE\s+INDEX\s+' + IDENT + r'\s+ON\s+(' + IDENT + r')\s*\(([^)]*)\)', texto, re.IGNORECASE):
            chaves.setdefault(m.group(1).lower(), []).append(tuple(c.strip().lower() for c in m.group(2).split(',')))
    return {t: sorted(set(k)) for t, k in chaves.items()}


def ligacoes_declaradas(raiz):
    """{table (lower case): [set of lower-case columns]} of each reference or part of schema/*.ref."""
    ligacoes = {}
    pasta = os.path.join(raiz, "schema")
    for nome in sorted(os.listdir(pasta)):
        if not nome.endswith(".ref"):
            continue
        with open(os.path.join(pasta, nome), encoding="utf-8") as f:
            for linha in f:
                m = re.match(r'\s*(' + IDENT + r')\.([A-Za-z0-9_+]+)\s*(?:->|=>)', linha.split("#")[0])
                if m:
                    ligacoes.setdefault(m.group(1).lower(), []).append({c.lower() for c in m.group(2).split("+")})
    return ligacoes


def textos(texto):
    """(offset of the first literal, joined content) of each run of literals of the source."""
    atual, inicio, fim_anterior = None, 0, 0
    for pos, conteudo in literais(texto):
        if atual is not None and ENTRE_LITERAIS.match(texto[fim_anterior:pos - 1]):
            atual += conteudo
        else:
            if atual is not None:
                yield inicio, atual
            atual, inicio = conteudo, pos
        fim_anterior = pos + len(conteudo) + 1
    if atual is not None:
        yield inicio, atual


def clausula_where(sql, inicio):
    """The WHERE clause of the statement starting at `inicio` (empty when it has none)."""
    resto = sql[inicio:]
    # The statement ends at a semicolon or at the next statement of a batch.
    fim = re.search(r';|\b(?:INSERT\s+INTO|UPDATE\s+' + IDENT + r'\s+SET|DELETE\s+FROM)\b', resto[1:], re.IGNORECASE)
    if fim:
        resto = resto[:fim.start() + 1]
    m = re.search(r'\bWHERE\b', resto, re.IGNORECASE)
    if not m:
        return ""
    where = resto[m.end():]
    r = re.search(r'\bRETURNING\b', where, re.IGNORECASE)
    return where[:r.start()] if r else where


def nomes(where):
    """The identifiers of a clause, lower case, without the alias before a dot and outside quotes."""
    sem_textos = re.sub(r"'[^']*'", "''", where)
    sem_parametros = re.sub(r':' + IDENT, '', sem_textos)
    return {n.lower() for n in re.findall(r'(?:\b' + IDENT + r'\.)?(' + IDENT + r')\b', sem_parametros)}


def marcado(linhas, primeira, ultima):
    de = max(0, primeira - 4)
    return any(MARCA.search(l) for l in linhas[de:ultima])


def achados(raiz):
    chaves = chaves_do_esquema(raiz)
    ligacoes = ligacoes_declaradas(raiz)
    erros = []
    src = os.path.join(raiz, "src")
    for pasta, dirs, arquivos in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for nome in sorted(arquivos):
            if not nome.endswith((".cpp", ".h")):
                continue
            caminho = os.path.join(pasta, nome)
            relativo = os.path.relpath(caminho, raiz).replace(os.sep, "/")
            with open(caminho, encoding="utf-8", errors="replace") as f:
                original = f.read()
            linhas_originais = original.split("\n")
            texto = sem_comentarios(original)
            for pos, sql in textos(texto):
                primeira = texto.count("\n", 0, pos) + 1
                ultima = primeira + sql.count("\n") + texto.count("\n", pos, pos + len(sql) + 200)
                for m in ESCRITA.finditer(sql):
                    tabela = m.group(2).lower()
                    if m.group(1).upper().startswith("UPDATE") and not re.match(r'\s*(?:' + IDENT + r'\s+)?SET\b', sql[m.end():], re.IGNORECASE):
                        continue
                    where = clausula_where(sql, m.start())
                    if not where:
                        continue
                    citados = nomes(where)
                    for chave in chaves.get(tabela, []):
                        if len(chave) < 2:
                            continue
                        presentes = [c for c in chave if c in citados]
                        if set(presentes) in ligacoes.get(tabela, []):
                            continue
                        if presentes and len(presentes) < len(chave) and not marcado(linhas_originais, primeira, ultima):
                            faltam = [c for c in chave if c not in citados]
                            erros.append(f"{relativo}:{primeira}: {m.group(1).split()[0].upper()} {m.group(2)} "
                                         f"nomeia ({', '.join(presentes)}) da chave ({', '.join(chave)}); faltam {', '.join(faltam)}")
                            break
                for m in CONFLITO.finditer(sql):
                    tabela = m.group(1).lower()
                    alvo = tuple(c.strip().lower() for c in m.group(2).split(','))
                    if tabela in chaves and set(alvo) not in [set(k) for k in chaves[tabela]]:
                        erros.append(f"{relativo}:{primeira}: INSERT {m.group(1)} ON CONFLICT ({', '.join(alvo)}) "
                                     f"não é uma chave da tabela ({'; '.join(', '.join(k) for k in chaves[tabela])})")
    return erros


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--lista", action="store_true", help="lista as chaves de cada tabela")
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    a = p.parse_args()
    if a.lista:
        for t, ks in sorted(chaves_do_esquema(a.raiz).items()):
            print(t, "; ".join("(" + ", ".join(k) + ")" for k in ks))
        return 0
    erros = achados(a.raiz)
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} comando(s) nomeiam parte de uma chave composta (marque com 'partial key: motivo' o que vale para muitas linhas)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
