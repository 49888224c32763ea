#!/usr/bin/env python3
"""Checks that the program's SQL texts give the same rows in the same order and the same figures on
SQLite and PostgreSQL:

  1. every ORDER BY item over a column that may be NULL says where the NULLs go (NULLS FIRST or
     NULLS LAST): SQLite puts them first, PostgreSQL last. A column may be NULL when the schema
     does not declare it NOT NULL (nor a key), or when its table joins by LEFT JOIN. An item is
     taken as never NULL when it is COALESCE(..., a constant), zv_ordem(...) (NULL folds to the
     empty text), COUNT(...), a constant or a bound value. A select-list alias or position is
     followed to its expression.
  2. every division whose operands may both be whole numbers casts one of them to a fractional
     type first (CAST(... AS DOUBLE PRECISION), or a literal with a decimal point): SQLite stores
     a NUMERIC whose value is whole as an integer and divides two integers as integers (10 / 70 =
     0), PostgreSQL does not. An operand is fractional when it names a DOUBLE column, carries a
     literal with a decimal point, a cast to DOUBLE PRECISION / REAL / FLOAT, or a bound value
     (the program binds rates and factors as numbers).

The SQL texts are the string literals of the sources under src/ (tests left out), joined per C++
statement (tools/sql_comum.py). Aliases are looked up in the statement first, then in the whole
file (a FROM spelled in a shared constant). What the check cannot resolve (a piece built at run
time, an unknown alias, a column of a temporary table) it leaves alone.

Exit 1 naming file:line and the item for each place found.

    python3 tools/ordem_nulos.py [--resumo] [raiz]
"""
import argparse
import os
import re
import sys

from sql_comum import e_sql, esquema, linha_de, lugar_no_arquivo, textos

PALAVRAS = {
    "select", "from", "where", "and", "or", "not", "null", "is", "in", "as", "on", "case", "when", "then",
    "else", "end", "asc", "desc", "nulls", "first", "last", "like", "between", "exists", "distinct", "cast",
    "integer", "numeric", "varchar", "text", "double", "precision", "real", "float", "date", "timestamp",
    "bigint", "smallint", "true", "false", "interval", "collate", "limit", "offset", "union", "all", "by",
    "group", "order", "having", "join", "left", "inner", "outer", "right", "cross", "escape", "bytea",
}
NUNCA_NULAS = ("coalesce", "zv_ordem", "count", "row_number", "rank", "dense_rank")
JUNCAO = re.compile(r"\b(FROM|JOIN)\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?(?:\s+(?:AS\s+)?([A-Za-z_][A-Za-z0-9_]*))?", re.I)
ESQUERDA = re.compile(r"\bLEFT\s+(?:OUTER\s+)?JOIN\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?(?:\s+(?:AS\s+)?([A-Za-z_][A-Za-z0-9_]*))?", re.I)
NAO_ALIAS = {"on", "where", "inner", "left", "join", "group", "order", "right", "cross", "full", "using", "union",
             "limit", "set", "values", "having", "natural", "outer", "select", "and", "or"}
ITEM_ORDEM = r"\s*(?:zv_ordem\([^()]*\)|[A-Za-z_]\w*\.[A-Za-z_]\w*)(?:\s+(?:ASC|DESC))?(?:\s+NULLS\s+(?:FIRST|LAST))?\s*"
LISTA_ORDEM = re.compile(ITEM_ORDEM + r"(?:," + ITEM_ORDEM + r")*", re.I)
REF = re.compile(r"(?<![\w.:'])(?:([A-Za-z_][A-Za-z0-9_]*)\.)?([A-Za-z_][A-Za-z0-9_]*)(?![\w(])")


def sem_textos_sql(sql):
    """The SQL with its quoted texts blanked to x (positions kept)."""
    return re.sub(r"'(?:[^']|'')*'", lambda m: "'" + "x" * (len(m.group(0)) - 2) + "'", sql)


def partes(texto):
    """Top-level comma-separated parts."""
    saida, nivel, atual = [], 0, []
    for c in texto:
        if c == "(":
            nivel += 1
        elif c == ")":
            nivel -= 1
        if c == "," and nivel == 0:
            saida.append("".join(atual))
            atual = []
        else:
            atual.append(c)
    saida.append("".join(atual))
    return [p.strip() for p in saida]


def partes_com_lugar(texto, base):
    """[(part, offset of its last non-blank character + 1)] of the top-level comma-separated parts."""
    saida, nivel, ini = [], 0, 0
    for i, c in enumerate(texto + ","):
        if c == "(":
            nivel += 1
        elif c == ")":
            nivel -= 1
        if c == "," and nivel == 0:
            parte = texto[ini:i]
            saida.append((parte.strip(), base + ini + len(parte.rstrip())))
            ini = i + 1
    return saida


def no_mesmo_literal(texto, item, fim):
    """The item cut at the end of the literal it starts in: what follows is another piece of C++
    (a bound list's name, a condition added at run time)."""
    inicio = fim - len(item)
    for ini, _, _, tamanho in texto.linhas:
        if ini <= inicio <= ini + tamanho:
            if fim > ini + tamanho:
                corte = item[:ini + tamanho - inicio].rstrip()
                return corte, inicio + len(corte)
            break
    return item, fim


def fim_de_nivel(sql, inicio):
    """Where the parenthesis level of inicio closes (or the text ends)."""
    nivel = 0
    for i in range(inicio, len(sql)):
        if sql[i] == "(":
            nivel += 1
        elif sql[i] == ")":
            if nivel == 0:
                return i
            nivel -= 1
    return len(sql)


def inicio_de_nivel(sql, fim):
    """Where the parenthesis level of fim opened (0 at the top)."""
    nivel = 0
    for i in range(fim - 1, -1, -1):
        if sql[i] == ")":
            nivel += 1
        elif sql[i] == "(":
            if nivel == 0:
                return i + 1
            nivel -= 1
    return 0


def aliases(sql, tabelas):
    """{alias (lower case): (table, from a LEFT JOIN)} of the FROM and JOIN items of a text."""
    saida = {}
    for m in JUNCAO.finditer(sql):
        tabela = m.group(2).lower()
        if tabela not in tabelas:
            continue
        alias = (m.group(3) or "").lower()
        if not alias or alias in NAO_ALIAS:
            alias = tabela
        saida.setdefault(alias, set()).add((tabela, False))
        saida.setdefault(tabela, set()).add((tabela, False))
    for m in ESQUERDA.finditer(sql):
        tabela = m.group(1).lower()
        alias = (m.group(2) or "").lower()
        if not alias or alias in NAO_ALIAS:
            alias = tabela
        if alias in saida:
            saida[alias] = {(t, True) for t, _ in saida[alias]}
    return saida


class Verificador:
    def __init__(self, raiz):
        self.tabelas = esquema(raiz)
        self.achados = []
        self.correcoes = []
        self.ramos = []

    def coluna_nula(self, alias, coluna, locais, do_arquivo):
        """True when the reference may be NULL, False when not, None when unknown."""
        coluna = coluna.lower()
        if alias:
            candidatos = locais.get(alias.lower())
            if not candidatos:
                # Spelled elsewhere in the file: only a column that may be NULL in every table the
                # alias names there counts (whether that join is a LEFT one is not known here).
                fora = do_arquivo.get(alias.lower())
                if not fora:
                    # A derived table's alias (SELECT * FROM (...) X): a column that may be NULL in
                    # every table declaring it.
                    donos = [t for t in self.tabelas.values() if coluna in t]
                    return bool(donos) and all(t[coluna].nula for t in donos)
                conhecidos = [t for t, _ in fora if coluna in self.tabelas[t]]
                return bool(conhecidos) and all(self.tabelas[t][coluna].nula for t in conhecidos)
        else:
            candidatos = {c for v in locais.values() for c in v} or None
            if candidatos is None:
                return None
            candidatos = {c for c in candidatos if coluna in self.tabelas[c[0]]}
            if not candidatos:
                return None
        conhecidos = [(t, esq) for t, esq in candidatos if coluna in self.tabelas[t]]
        if not conhecidos:
            return None
        return any(esq or self.tabelas[t][coluna].nula for t, esq in conhecidos)

    def expressao_nula(self, expr, locais, do_arquivo, selecao, profundidade=0):
        """True when the ORDER BY item may be NULL."""
        e = expr.strip()
        e = re.sub(r"\s+(ASC|DESC)\s*$", "", e, flags=re.I).strip()
        e = re.sub(r"\s+COLLATE\s+\S+$", "", e, flags=re.I).strip()
        if not e or e.startswith(":") or re.fullmatch(r"'.*'|[-+]?\d+(\.\d+)?", e) and not e.isdigit():
            return False
        if e.isdigit():
            # A position names that column of every branch of a UNION: NULL in any is NULL.
            n = int(e)
            for lista in (self.ramos or [selecao]):
                if 1 <= n <= len(lista) and profundidade < 3 and \
                        self.expressao_nula(lista[n - 1][0], locais, do_arquivo, lista, profundidade + 1):
                    return True
            return False
        baixo = e.lower()
        if re.match(r"(%s)\s*\(" % "|".join(NUNCA_NULAS), baixo) and fim_de_nivel(e, e.index("(") + 1) == len(e) - 1:
            if baixo.startswith("coalesce"):
                argumentos = partes(e[e.index("(") + 1:-1])
                return self.expressao_nula(argumentos[-1], locais, do_arquivo, selecao, profundidade + 1)
            return False
        if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", e):
            for expressao, nome in selecao:
                if nome and nome.lower() == baixo and profundidade < 3:
                    if re.fullmatch(r"(?:[A-Za-z_][A-Za-z0-9_]*\.)?" + re.escape(e), expressao.strip(), re.I):
                        break
                    return self.expressao_nula(expressao, locais, do_arquivo, selecao, profundidade + 1)
        if re.match(r"case\b", baixo) and re.search(r"\bend$", baixo):
            if not re.search(r"\belse\b", baixo):
                return True
            resultados = re.findall(r"\b(?:THEN|ELSE)\b(.*?)(?=\bWHEN\b|\bELSE\b|\bEND$)", e, re.I | re.S)
            return any(self.expressao_nula(r, locais, do_arquivo, selecao, profundidade + 1) for r in resultados)
        # Any reference outside a never-null function decides.
        limpo = e
        for f in NUNCA_NULAS:
            while True:
                m = re.search(r"\b%s\s*\(" % f, limpo, re.I)
                if not m:
                    break
                fim = fim_de_nivel(limpo, m.end())
                limpo = limpo[:m.start()] + "0" + limpo[fim + 1:]
        for m in REF.finditer(limpo):
            alias, coluna = m.group(1), m.group(2)
            if not alias and coluna.lower() in PALAVRAS:
                continue
            if re.search(r"\bAS\s*$", limpo[:m.start()], re.I):
                continue
            if self.coluna_nula(alias, coluna, locais, do_arquivo):
                return True
        return False

    def selecao(self, sql, pos_ordem):
        """[(expression, name)] of the select list of the query the ORDER BY at pos_ordem ends."""
        listas = self.listas(sql, pos_ordem)
        return listas[-1] if listas else []

    def listas(self, sql, pos_ordem):
        """The select lists of every SELECT of the query the ORDER BY at pos_ordem ends (the branches
        of a UNION), in order."""
        inicio = inicio_de_nivel(sql, pos_ordem)
        trecho = sql[inicio:pos_ordem]
        saida_total = []
        for m in re.finditer(r"\bSELECT\b", trecho, re.I):
            if inicio_de_nivel(trecho, m.start()) != 0:
                continue
            resto = trecho[m.end():]
            nivel, fim = 0, len(resto)
            for i, c in enumerate(resto):
                if c == "(":
                    nivel += 1
                elif c == ")":
                    nivel -= 1
                elif nivel == 0 and re.match(r"\bFROM\b", resto[i:i + 5], re.I) and (i == 0 or not resto[i - 1].isalnum()):
                    fim = i
                    break
            lista = re.sub(r"^\s*DISTINCT\b", "", resto[:fim], flags=re.I)
            saida = []
            for p in partes(lista):
                m2 = re.match(r"(.*?)\s+(?:AS\s+)?\"?([A-Za-z_][A-Za-z0-9_]*)\"?$", p, re.S | re.I)
                if m2 and not re.fullmatch(r".*\.\s*", m2.group(1)) and m2.group(2).lower() not in PALAVRAS:
                    saida.append((m2.group(1), m2.group(2)))
                else:
                    nome = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", p)
                    saida.append((p, nome.group(1) if nome else None))
            saida_total.append(saida)
        return saida_total

    def ordem(self, texto, sql, da_funcao, do_arquivo):
        for m in re.finditer(r"\bORDER\s+BY\b", sql, re.I):
            fim = fim_de_nivel(sql, m.end())
            corpo = sql[m.end():fim]
            corte = re.search(r"\b(LIMIT|OFFSET|FOR\s+UPDATE|UNION|FETCH|SELECT|ORDER\s+BY|FROM|WHERE)\b|;", corpo, re.I)
            if corte:
                corpo = corpo[:corte.start()]
            inicio = inicio_de_nivel(sql, m.start())
            locais = aliases(sql[inicio:fim], self.tabelas) or aliases(sql, self.tabelas) or da_funcao
            self.ramos = self.listas(sql, m.start())
            selecao = self.ramos[-1] if self.ramos else []
            for item, fim_item in partes_com_lugar(corpo, m.end()):
                item, fim_item = no_mesmo_literal(texto, item, fim_item)
                if not item or re.search(r"\bNULLS\s+(FIRST|LAST)\b", item, re.I) or "%" in item:
                    continue
                if self.expressao_nula(item, locais, do_arquivo, selecao):
                    self.achados.append((texto.arquivo, self.linha(texto, sql, m.start()), "ORDER BY", item.strip()))
                    self.correcoes.append((texto, fim_item, item))

    @staticmethod
    def linha(texto, sql, pos):
        return linha_de(texto, pos)

    def operando_fracionario(self, op, locais, do_arquivo):
        o = op.strip()
        if not o or "%" in o:
            return True  # empty, or a piece given at run time: left alone
        if re.search(r"\d\.\d|\bAS\s+(DOUBLE|REAL|FLOAT)\b|:\w", o, re.I):
            return True
        if re.search(r"\bzv_\w+\s*\(|\bAVG\s*\(|\bEXTRACT\b|\bzv_difdias\b", o, re.I) and not re.search(r"\bCOUNT\s*\(", o, re.I):
            return True
        refs = list(REF.finditer(sem_textos_sql(o)))
        for m in refs:
            alias, coluna = m.group(1), m.group(2)
            if not alias and coluna.lower() in PALAVRAS:
                continue
            cands = locais.get(alias.lower()) if alias else {c for v in locais.values() for c in v}
            if alias and not cands:
                cands = do_arquivo.get(alias.lower())
            if not cands:
                return True  # unknown: left alone
            tipos = [self.tabelas[t][coluna.lower()].tipo for t, _ in cands if coluna.lower() in self.tabelas[t]]
            if not tipos:
                return True
            if any(t.startswith(("DOUBLE", "REAL", "FLOAT")) for t in tipos):
                return True
        return False

    def divisao(self, texto, sql, da_funcao, do_arquivo):
        limpo = sem_textos_sql(sql)
        locais = aliases(limpo, self.tabelas) or da_funcao
        for m in re.finditer(r"(?<![/*])/(?![/*])", limpo):
            esquerda = self.operando(limpo, m.start(), -1)
            direita = self.operando(limpo, m.end(), 1)
            if esquerda is None or direita is None:
                continue
            if not self.operando_fracionario(esquerda, locais, do_arquivo) and not self.operando_fracionario(direita, locais, do_arquivo):
                self.achados.append((texto.arquivo, linha_de(texto, m.start()), "divisão", (esquerda.strip() + " / " + direita.strip())[:100]))

    @staticmethod
    def operando(sql, pos, passo):
        """The operand beside a '/': a parenthesised group (with its function name), a name or a number."""
        n = len(sql)
        i = pos
        if passo < 0:
            i -= 1
            while i >= 0 and sql[i].isspace():
                i -= 1
            if i < 0:
                return None
            fim = i + 1
            if sql[i] == ")":
                ini = inicio_de_nivel(sql, i) - 1
                j = ini - 1
                while j >= 0 and (sql[j].isalnum() or sql[j] in "_."):
                    j -= 1
                return sql[j + 1:fim]
            j = i
            while j >= 0 and (sql[j].isalnum() or sql[j] in "_.:%"):
                j -= 1
            return sql[j + 1:fim] or None
        while i < n and sql[i].isspace():
            i += 1
        if i >= n:
            return None
        ini = i
        if sql[i] in "-+":
            i += 1
        j = i
        while j < n and (sql[j].isalnum() or sql[j] in "_.:"):
            j += 1
        if j < n and sql[j] == "(":
            return sql[ini:fim_de_nivel(sql, j + 1) + 1]
        if j == i and i < n and sql[i] == "(":
            return sql[ini:fim_de_nivel(sql, i + 1) + 1]
        return sql[ini:j] or None


def corrige(raiz, correcoes):
    """Places the NULLs of each item found as the store's original server did, lowest: first in an
    ascending order, last in a descending one (SQLite's own order, so what SQLite showed stays)."""
    por_arquivo = {}
    for texto, fim, item in correcoes:
        lugar = lugar_no_arquivo(texto, fim)
        if lugar is None:
            print("à mão: %s:%d %s" % (texto.arquivo, linha_de(texto, fim), item))
            continue
        desc = re.search(r"\bDESC\s*$", item, re.I) is not None
        por_arquivo.setdefault(texto.arquivo, set()).add((lugar, " NULLS LAST" if desc else " NULLS FIRST"))
    for arquivo, lugares in por_arquivo.items():
        caminho = os.path.join(raiz, arquivo)
        with open(caminho, encoding="utf-8") as f:
            texto = f.read()
        for lugar, clausula in sorted(lugares, reverse=True):
            texto = texto[:lugar] + clausula + texto[lugar:]
        with open(caminho, "w", encoding="utf-8") as f:
            f.write(texto)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("raiz", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--resumo", action="store_true", help="only the number of places per file")
    p.add_argument("--corrige", action="store_true",
                   help="write NULLS FIRST after each ascending item found, NULLS LAST after each descending one")
    a = p.parse_args()
    raiz = os.path.abspath(a.raiz)
    v = Verificador(raiz)
    por_arquivo = {}
    for t in textos(raiz):
        por_arquivo.setdefault(t.arquivo, []).append(t)
    for arquivo, lista in sorted(por_arquivo.items()):
        do_arquivo = aliases(sem_textos_sql(" ".join(t.sql for t in lista)), v.tabelas)
        funcoes = {}
        for t in lista:
            funcoes.setdefault(t.funcao, []).append(t.sql)
        funcoes = {f: aliases(sem_textos_sql(" ".join(l)), v.tabelas) for f, l in funcoes.items()}
        for t in lista:
            # A division may sit in a named piece (a value expression shared by several texts).
            if "/" in t.sql and "://" not in t.sql and re.search(r"\b(SELECT|CASE|COALESCE|SUM|CAST|ROUND|NULLIF|WHERE)\b|\b[A-Za-z_]\w*\.[A-Za-z_]\w*\s*/", t.sql):
                v.divisao(t, t.sql, funcoes[t.funcao], do_arquivo)
            if e_sql(t.sql):
                v.ordem(t, sem_textos_sql(t.sql), funcoes[t.funcao], do_arquivo)
            # An order list handed to a reader as a piece of its own ("M.dtAlteracao ASC, MU.cd").
            for inicio, linha, _, tamanho in t.linhas:
                pedaco = t.sql[inicio:inicio + tamanho]
                if LISTA_ORDEM.fullmatch(pedaco) and re.search(r"\b(ASC|DESC)\b", pedaco, re.I) and "ORDER" not in pedaco.upper():
                    for item in partes(pedaco):
                        if item and not re.search(r"\bNULLS\s+(FIRST|LAST)\b", item, re.I) and \
                                v.expressao_nula(item, funcoes[t.funcao], do_arquivo, []):
                            v.achados.append((t.arquivo, linha, "ORDER BY", item.strip()))
    if a.corrige:
        corrige(raiz, v.correcoes)
    if a.resumo:
        contagem = {}
        for arquivo, _, tipo, _ in v.achados:
            contagem[(arquivo, tipo)] = contagem.get((arquivo, tipo), 0) + 1
        for (arquivo, tipo), n in sorted(contagem.items()):
            print("%4d %-9s %s" % (n, tipo, arquivo))
    else:
        for arquivo, linha, tipo, item in v.achados:
            print("FALHA %s:%d %s %s" % (arquivo, linha, tipo, item))
    print("%d lugares" % len(v.achados))
    return 1 if v.achados else 0


if __name__ == "__main__":
    sys.exit(main())
