#!/usr/bin/env python3
"""The library graph as the code uses it.

For every library of src/ (each `zv_library(...)` call of a CMakeLists.txt), the project libraries
its own sources include (`#include "<library folder>/..."`, the tests/ folder left out) are compared
with the project libraries its CMake DEPENDS names. A library included but not declared, or declared
but never included, is reported, and the script exits with status 1.

Usage: tools/dependencias.py [tree root]   (default: the folder above tools/)
"""
import pathlib
import re
import sys

CHAMADA = re.compile(r"\bzv_library\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
PALAVRAS = {"PREFIX", "PCH", "SOURCES", "DEPENDS", "USES", "SCHEMA"}


def argumentos(texto, inicio):
    """The text of a CMake call's arguments, from after its "(" to the matching ")"."""
    nivel = 1
    i = inicio
    while i < len(texto) and nivel:
        if texto[i] == "(":
            nivel += 1
        elif texto[i] == ")":
            nivel -= 1
        i += 1
    return texto[inicio:i - 1]


def bibliotecas(raiz):
    """name -> (folder, include prefix, declared project libraries) of every zv_library."""
    achadas = {}
    for cmake in sorted((raiz / "src").rglob("CMakeLists.txt")):
        if "tests" in cmake.relative_to(raiz / "src").parts:
            continue
        texto = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8"))
        for m in CHAMADA.finditer(texto):
            partes = argumentos(texto, m.end()).split()
            nome, grupos, atual = partes[0], {}, None
            for p in partes[1:]:
                if p in PALAVRAS:
                    atual = grupos.setdefault(p, [])
                elif atual is not None:
                    atual.append(p)
            prefixo = grupos.get("PREFIX", [cmake.parent.name])[0]
            declaradas = {d for d in grupos.get("DEPENDS", []) if d.startswith("zv_")}
            achadas[nome] = (cmake.parent, prefixo, declaradas)
    return achadas


def incluidas(pasta, prefixos, propria):
    """The libraries whose headers the library's sources (not its tests) include."""
    usadas = {}
    for f in sorted(pasta.rglob("*")):
        if f.suffix not in (".h", ".cpp") or "tests" in f.relative_to(pasta).parts:
            continue
        for caminho in INCLUDE.findall(f.read_text(encoding="utf-8", errors="replace")):
            # The longest prefix wins ("reports/sales/..." is not "sales/...").
            dono = max((p for p in prefixos if caminho.startswith(p + "/")), key=len, default=None)
            if dono is not None and prefixos[dono] != propria:
                usadas.setdefault(prefixos[dono], f.relative_to(pasta.parent))
    return usadas


def main():
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    libs = bibliotecas(raiz)
    prefixos = {prefixo: nome for nome, (_, prefixo, _) in libs.items()}
    falhas = 0
    for nome, (pasta, _, declaradas) in sorted(libs.items()):
        usadas = incluidas(pasta, prefixos, nome)
        for falta in sorted(set(usadas) - declaradas):
            print(f"{nome}: includes {falta} ({usadas[falta]}) but DEPENDS does not name it")
            falhas += 1
        for sobra in sorted(declaradas - set(usadas)):
            print(f"{nome}: DEPENDS names {sobra}, which none of its sources includes")
            falhas += 1
    if falhas:
        print(f"{falhas} difference(s) between the libraries' includes and their DEPENDS")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
