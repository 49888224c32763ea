#!/usr/bin/env python3
"""No production file over 1 000 lines.

Every file under src/ (the tests/ folders left out; the benchmarks live in bench/, outside src/)
is counted line by line; a file longer than the limit is named with its count, and the script
exits with status 1. A long file is split by responsibility (a screen into its pages, a unit into
the parts it serves), never squeezed.

Usage: tools/tamanho_arquivos.py [tree root] [limit]   (default: the folder above tools/, 1000)
"""
import pathlib
import sys

LIMITE = 1000


def linhas(caminho):
    """The file's line count (a last line without its newline counts too)."""
    dados = caminho.read_bytes()
    return dados.count(b"\n") + (1 if dados and not dados.endswith(b"\n") else 0)


def longos(raiz, limite):
    """(path, lines) of every production file over the limit, in path order."""
    achados = []
    fonte = raiz / "src"
    for f in sorted(fonte.rglob("*")):
        if not f.is_file():
            continue
        partes = f.relative_to(fonte).parts
        if "tests" in partes or "bench" in partes:
            continue
        n = linhas(f)
        if n > limite:
            achados.append((f.relative_to(raiz).as_posix(), n))
    return achados


def main():
    raiz = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    limite = int(sys.argv[2]) if len(sys.argv) > 2 else LIMITE
    achados = longos(raiz, limite)
    for caminho, n in achados:
        print(f"{caminho}: {n} lines (at most {limite})")
    if achados:
        print(f"{len(achados)} production file(s) over {limite} lines: split them by responsibility", file=sys.stderr)
    return 1 if achados else 0


if __name__ == "__main__":
    sys.exit(main())
