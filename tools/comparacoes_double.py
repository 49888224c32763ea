#!/usr/bin/env python3
"""No threshold, band or limit compared as a raw double in the program's rules.

A value the user sees to the cent (or at a fixed number of decimals) is compared with its limit at
that precision: a margin difference of exactly 5 points must not fall outside a ±5 band because
5.000000000000001 > 5. Every source under src/ but platform/ and the tests is read; a comparison
(<, <=, >, >=) one of whose operands is a name declared `double` in the same file and named as a
limit (limite, faixa, tolerancia, maximo, minimo, teto, piso, banda, ...), or a `double` named as a
figure shown at a fixed precision (a difference, margin, percentage, total, score, average, index,
discount, interest) compared with a band's bound written as a non-zero number, is named with its
place, and the script exits with status 1. Compare zv::Currency values, or values rounded to
the precision shown (zv::arredonda / Currency::arredondaCasas), instead.

Usage: tools/comparacoes_double.py [tree root]   (default: the folder above tools/)
"""
import pathlib
import re
import sys

# A figure shown at a fixed precision and compared with a band's bound written as a number.
MOSTRADO = re.compile(r"(diferenc|margem|percent|^perc|total|^nota|pontos|media|indice|desconto|^juros)", re.I)
LITERAL = re.compile(r"([A-Za-z_]\w*)\s*(<=|>=|<|>)\s*(-?\d+\.?\d*)(?![\w.])|(-?\d+\.?\d*)\s*(<=|>=|<|>)\s*([A-Za-z_]\w*)")
LIMITE = re.compile(r"(limite|faixa|margem|toleranc|maxim|minim|teto|piso|banda|lim[A-Z_]|^lim$|^max|^min)", re.I)
DECLARA = re.compile(r"\bdouble\s*&?\s+(\w+)\s*(?:[=;,)\[{(]|$)")
# An operand: a name, possibly a member (a.b, a->b) or a call without arguments; std::abs(...) of one.
OPERANDO = r"(?:std::(?:abs|fabs)\()?[A-Za-z_]\w*(?:(?:\.|->)\w+)*(?:\(\))?\)?"
COMPARA = re.compile(r"(" + OPERANDO + r")\s*(<=|>=|<|>)\s*(-?\s*" + OPERANDO + r")")
# A double declared as a value already rounded to a precision (zv::arredondaFormatado, std::round, ...).
ARREDONDADO = re.compile(r"\bdouble\s+(\w+)\s*=\s*(?:zv::)?(?:arredonda\w*|std::round|std::floor|std::ceil|std::lround)\(")
COMENTARIO = re.compile(r"//.*$")


def nome(operando):
    """The last name of an operand (a.b.c -> c; std::abs(x) -> x; f() -> f)."""
    s = re.sub(r"^std::(abs|fabs)\(|\)$|\(\)$", "", operando.replace(" ", "").lstrip("-"))
    return re.split(r"\.|->", s)[-1]


def achados(raiz):
    r = []
    fonte = raiz / "src"
    for f in sorted(fonte.rglob("*")):
        if f.suffix not in (".cpp", ".h") or not f.is_file():
            continue
        partes = f.relative_to(fonte).parts
        if "tests" in partes or partes[0] == "platform":
            continue
        texto = f.read_text(encoding="utf-8", errors="replace")
        linhas = [COMENTARIO.sub("", l) for l in texto.splitlines()]
        declarados = set()
        for l in linhas:
            declarados.update(DECLARA.findall(l))
        arredondados = set()
        for l in linhas:
            arredondados.update(ARREDONDADO.findall(l))
        declarados -= arredondados
        duplos = {d for d in declarados if LIMITE.search(d)}
        mostrados = {d for d in declarados if MOSTRADO.search(d)}
        if not duplos and not mostrados:
            continue
        for n, l in enumerate(linhas, 1):
            if "#include" in l or "template" in l:
                continue
            limpo = l.replace("<<", "  ").replace(">>", "  ").replace("->", ".")
            achou = False
            for m in COMPARA.finditer(limpo):
                a, b = nome(m.group(1)), nome(m.group(3))
                if a in duplos or b in duplos:
                    achou = True
                    break
            if not achou and '"' not in limpo:
                for m in LITERAL.finditer(limpo):
                    nomeado, numero = (m.group(1), m.group(3)) if m.group(1) else (m.group(6), m.group(4))
                    if nomeado in mostrados and float(numero) != 0:
                        achou = True
                        break
            if achou:
                r.append((f.relative_to(raiz).as_posix(), n, l.strip()))
    return r


def main():
    raiz = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    lista = achados(raiz)
    for caminho, n, linha in lista:
        print(f"{caminho}:{n}: comparação de double com limite: {linha}")
    if lista:
        print(f"{len(lista)} comparação(ões) de double com limite: compare na precisão mostrada (Currency ou valor arredondado)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
