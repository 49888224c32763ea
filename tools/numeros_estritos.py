#!/usr/bin/env python3
"""No number or date read from a text turns a text it cannot read into a value.

A text a person typed (a box, a grid cell) or a file brought (an import line, a sheet cell) is
read by the program's strict readers, which refuse a malformed text naming the field. A reading
that falls back to a value when it fails ("12,5O" read as 0, "31/02/2024" stored as no date) is
the fault this script finds, in production sources under src/ (the tests/ folders left out):

  1. `.value_or(` on the answer of a text reader: a function declared to answer
     std::optional<double>, std::optional<Currency>, std::optional<QDate> or std::optional<QTime>
     from a QString or QVariant parameter (leNumeroTexto, leMoedaTexto and every wrapper of them
     the sources declare), called in place or kept in a variable first;
  2. a helper that answers 0 when the conversion of a text into a number with decimals failed
     (`leDecimal(t, v) ? v : 0`, or `toDouble(&ok)` followed by `ok ? v : 0` or
     `if (!ok) return 0;`); whole numbers are codes,
     read by the rules of their code boxes, and are left out; so is a number column read back from
     the engine, marked "(valor do banco)" in a comment of the lines above it.

Each place found is named with its line; the script exits with status 1 when any is found.

Usage: tools/numeros_estritos.py [tree root]   (default: the folder above tools/)
"""
import pathlib
import re
import sys

EXTENSOES = {".cpp", ".h"}
TIPOS = r"(?:double|float|(?:zv::)?Currency|QDate|QTime)"
DECLARA = re.compile(r"std::optional<\s*" + TIPOS + r"\s*>\s+(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)\s*\(([^()]*)\)")
# A reader answering whether the text was a number (the value through an out parameter), its
# failure taken as 0 in the same expression.
LEITOR_BOOL = re.compile(r"\bleDecimal\s*\([^;]*\?\s*[\w.]+\s*:\s*0(?:\.0)?\b")
FALHA_ZERO = [
    re.compile(r"\bok\s*\?\s*[\w.\->()]+\s*:\s*0(?:\.0)?\b"),
    re.compile(r"\bif\s*\(\s*!\s*ok\s*\)\s*return\s+0(?:\.0)?\s*;"),
]
# The conversion of a text into a number with a decimal part, just before such a fallback (whole
# numbers are codes, read by the code boxes' own rules, and are left out).
# A value the database engine gives (a number column read back), marked in a comment of the lines
# just above: no text a person or a file brought.
MARCA_BANCO = "(valor do banco)"
CONVERSAO = re.compile(r"\.to(?:Double|Float)\s*\(\s*&\s*ok\s*\)")
VARIAVEL = re.compile(r"(?:std::optional<[^;=]*>|auto)\s+([A-Za-z_]\w*)\s*=\s*(?:[\w:]+::)?([A-Za-z_]\w*)\s*\(")


def sem_comentarios_e_textos(texto):
    """The source with comments and string literals blanked, line breaks kept."""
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


def fecha(texto, abre):
    """The index just past the parenthesis that closes the one at `abre`, or -1."""
    nivel = 0
    for i in range(abre, len(texto)):
        if texto[i] == "(":
            nivel += 1
        elif texto[i] == ")":
            nivel -= 1
            if nivel == 0:
                return i + 1
    return -1


def fontes(raiz):
    for f in sorted((raiz / "src").rglob("*")):
        if f.suffix in EXTENSOES and f.is_file() and "tests" not in f.relative_to(raiz / "src").parts:
            yield f, sem_comentarios_e_textos(f.read_text(encoding="utf-8", errors="replace"))


# Functions of that shape that read no text a person typed or a file brought, with the reason.
NAO_LEEM_TEXTO = {
    # A report figure as its line prints it: a line that prints nothing adds nothing to the total.
    "valorImpresso",
    # The IPI rate a code names in the store (a look-up; none for a code without one).
    "aliquotaIpi",
}


def leitores(arquivos):
    """Names of the functions that read a number or a date from a text into an optional."""
    nomes = {"leNumeroTexto", "leMoedaTexto"}
    for _, texto in arquivos:
        for m in DECLARA.finditer(texto):
            if re.search(r"\bQString\b|\bQVariant\b|\bQStringView\b", m.group(2)):
                nomes.add(m.group(1))
    return nomes - NAO_LEEM_TEXTO


def achados(raiz):
    arquivos = list(fontes(raiz))
    nomes = leitores(arquivos)
    chamada = re.compile(r"\b(" + "|".join(sorted(nomes)) + r")\s*\(")
    saida = []
    for f, texto in arquivos:
        rel = f.relative_to(raiz).as_posix()
        linha = lambda i: texto.count("\n", 0, i) + 1
        for m in chamada.finditer(texto):
            fim = fecha(texto, m.end() - 1)
            if fim > 0 and re.match(r"\s*\.\s*value_or\s*\(", texto[fim:]):
                saida.append(f"{rel}:{linha(m.start())}: {m.group(1)}(...).value_or: a text that is no number/date becomes a value")
        for m in VARIAVEL.finditer(texto):
            if m.group(2) not in nomes:
                continue
            resto = texto[m.end():m.end() + 1500]
            fim_bloco = resto.find("\n}")
            resto = resto if fim_bloco < 0 else resto[:fim_bloco]
            v = re.search(r"\b" + re.escape(m.group(1)) + r"\s*\.\s*value_or\s*\(", resto)
            if v:
                saida.append(f"{rel}:{linha(m.end() + v.start())}: {m.group(1)}.value_or on {m.group(2)}(...): a text that is no number/date becomes a value")
        for m in LEITOR_BOOL.finditer(texto):
            saida.append(f"{rel}:{linha(m.start())}: a failed reading of a number answers 0")
        cru = f.read_text(encoding="utf-8", errors="replace").split("\n")
        for r in FALHA_ZERO:
            for m in r.finditer(texto):
                antes = texto[max(0, texto.rfind("\n", 0, max(0, m.start() - 400))):m.start()]
                n = linha(m.start())
                if any(MARCA_BANCO in l for l in cru[max(0, n - 5):n]):
                    continue
                if CONVERSAO.search(antes):
                    saida.append(f"{rel}:{linha(m.start())}: a failed conversion of a number answers 0")
    return sorted(set(saida))


def main():
    raiz = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    lista = achados(raiz)
    for a in lista:
        print(a)
    if lista:
        print(f"{len(lista)} number or date read(s) whose failure becomes a value: read them with the strict readers "
              "(zv::numeroDigitado, zv::numeroDeArquivo, zv::dataDigitada) and refuse naming the field", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
