#!/usr/bin/env python3
"""Splits a target's sources into unity batches in which no two files declare the same
file-local name.

A unity batch compiles several .cpp files as one translation unit, so two helpers of the same
name in anonymous namespaces (or static ones, or file-level macros) would collide. This reads
each file's file-local declarations and puts files that share a name in different batches
(first fit, in the order given, so the result is stable).

    grupos_unity.py <batch size> <list file>   (one source path a line)
prints "<group number>\t<path>" for every .cpp file.
"""
import glob
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {
    "const", "constexpr", "static", "inline", "extern", "volatile", "unsigned", "signed", "long",
    "short", "int", "char", "bool", "double", "float", "void", "auto", "struct", "class", "enum",
    "union", "template", "typename", "using", "namespace", "operator", "noexcept", "override",
    "final", "return", "thread_local", "mutable", "explicit", "friend", "virtual", "typedef",
    "decltype", "consteval", "constinit", "requires", "std", "Q_DECLARE_METATYPE",
    # GoogleTest's macros declare classes named after the suite and the test, unique in a program.
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P", "PrintTo",
}


def limpa(texto):
    """Removes comments, string and character literals and preprocessor lines (keeping #define names)."""
    saida = []
    macros = set()
    inclusoes = []
    i, n = 0, len(texto)
    inicio_linha = True
    while i < n:
        c = texto[i]
        if inicio_linha and c in " \t":
            saida.append(c)
            i += 1
            continue
        if inicio_linha and c == "#":
            fim = i
            while True:
                fim = texto.find("\n", fim)
                if fim < 0:
                    fim = n
                    break
                if texto[fim - 1] != "\\":
                    break
                fim += 1
            linha = texto[i:fim]
            m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", linha)
            if m:
                macros.add(m.group(1))
            m = re.match(r'#\s*include\s+"([^"]+)"', linha)
            if m:
                inclusoes.append(m.group(1))
            saida.append("\n" * linha.count("\n"))
            i = fim
            continue
        inicio_linha = c == "\n"
        if texto.startswith("//", i):
            fim = texto.find("\n", i)
            i = n if fim < 0 else fim
            continue
        if texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            i = n if fim < 0 else fim + 2
            saida.append(" ")
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', texto[i:i + 40])
        if m:
            fim = texto.find(")" + m.group(1) + '"', i + m.end())
            i = n if fim < 0 else fim + len(m.group(1)) + 2
            saida.append('""')
            continue
        if c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and texto[i - 1].isdigit() and i + 1 < n and texto[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and texto[j] != c:
                j += 2 if texto[j] == "\\" else 1
            saida.append(c + c)
            i = j + 1
            continue
        saida.append(c)
        i += 1
    return "".join(saida), macros, inclusoes


def nome_da_declaracao(decl):
    """The name a file-level declaration introduces, or None."""
    decl = re.sub(r"\btemplate\s*<[^{};]*?>\s*", " ", decl).strip()
    if not decl or decl.startswith("using namespace") or decl.startswith("static_assert"):
        return None
    m = re.match(r"(?:typedef\b.*\b)([A-Za-z_]\w*)\s*$", decl)
    if decl.startswith("typedef") and m:
        return m.group(1)
    m = re.match(r"using\s+([A-Za-z_]\w*)\s*=", decl)
    if m:
        return m.group(1)
    m = re.match(r"using\s+[\w:]*::([A-Za-z_]\w*)\s*$", decl)
    if m:
        return m.group(1)
    m = re.search(r"\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)", decl)
    if m and "(" not in decl[:m.start()]:
        return m.group(1)
    # A function: the identifier right before the first "(" at the top level.
    profundidade = 0
    for k, c in enumerate(decl):
        if c == "<":
            profundidade += 1
        elif c == ">":
            profundidade = max(0, profundidade - 1)
        elif c == "(" and profundidade == 0:
            antes = decl[:k].rstrip()
            m = re.search(r"(operator\s*\S+|[A-Za-z_]\w*)$", antes)
            if m and not m.group(1).startswith("operator") and m.group(1) not in KEYWORDS:
                return m.group(1)
            return None
        elif c == "(":
            break
        elif c in "={[" and profundidade == 0:
            break
    # A variable: the identifier before "=", "{", "[" or the end.
    m = re.match(r"(.*?)\s*(?:=|\{|\[|$)", decl, re.S)
    ids = [x for x in IDENT.findall(m.group(1)) if x not in KEYWORDS]
    return ids[-1] if ids else None


RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RAIZES_INCLUSAO = [os.path.join(RAIZ, "tests", "support")] + sorted(
    d for d in glob.glob(os.path.join(RAIZ, "src", "*")) + glob.glob(os.path.join(RAIZ, "src", "registry", "*"))
    if os.path.isdir(d))


def resolve(inclusao, pasta):
    for raiz in [pasta] + RAIZES_INCLUSAO:
        caminho = os.path.join(raiz, inclusao)
        if os.path.isfile(caminho):
            return caminho
    return None


def percorre(texto, ao_declarar):
    """Walks the file level of a cleaned source; calls ao_declarar(pilha, declaração, com_corpo)
    for each declaration that ends there (the stack holds ("anon"|"ns"|"bloco", name))."""
    pilha = []
    decl = []
    for c in texto:
        no_topo = all(p[0] in ("anon", "ns") for p in pilha)
        if c == "{":
            atual = "".join(decl).strip()
            m = re.fullmatch(r"(?:inline\s+)?namespace(?:\s+([\w:]+))?", atual)
            if m:
                pilha.append(("ns", m.group(1)) if m.group(1) else ("anon", None))
            elif re.fullmatch(r'extern\s*""', atual):
                pilha.append(("ns", ""))
            else:
                if no_topo:
                    ao_declarar(pilha, atual, True)
                pilha.append(("bloco", None))
            decl = []
        elif c == "}":
            if pilha:
                pilha.pop()
            decl = []
        elif c == ";":
            if no_topo:
                ao_declarar(pilha, "".join(decl).strip(), False)
            decl = []
        elif no_topo:
            decl.append(c)


def caminho_ns(pilha):
    return "::".join(n for tipo, n in pilha if tipo == "ns" and n)


def nomes_do_namespace(cabecalho, ns, vistos):
    """Names a project header (and the headers it includes) declares in namespace ns."""
    if cabecalho in vistos:
        return set()
    vistos.add(cabecalho)
    with open(cabecalho, encoding="utf-8", errors="replace") as f:
        texto, _, inclusoes = limpa(f.read())
    nomes = set()

    def declara(pilha, atual, com_corpo):
        if caminho_ns(pilha) == ns and "anon" not in [t for t, _ in pilha]:
            nome = nome_da_declaracao(atual)
            if nome:
                nomes.add(nome)

    percorre(texto, declara)
    for inclusao in inclusoes:
        outro = resolve(inclusao, os.path.dirname(cabecalho))
        if outro:
            nomes |= nomes_do_namespace(outro, ns, vistos)
    return nomes


def nomes_locais(caminho):
    """The names a source file brings into the rest of a unity batch, as (own, visible): its own
    entities (anonymous-namespace and static declarations, file-level macros), and the shared ones
    it makes visible unqualified (file-level using-declarations, and what its using-directives of
    project namespaces bring). Two files clash where one's own name is the other's own or visible
    name; two files seeing the same shared entity do not."""
    with open(caminho, encoding="utf-8", errors="replace") as f:
        texto, macros, inclusoes = limpa(f.read())
    nomes = set(macros)
    visiveis = set()
    diretivas = []

    def declara(pilha, atual, com_corpo):
        if not pilha:
            m = re.fullmatch(r"using\s+namespace\s+(?:::)?([\w:]+)", atual)
            if m:
                diretivas.append(m.group(1))
                return
            if re.match(r"using\s+[\w:]+::\w+\s*$", atual):
                visiveis.add(nome_da_declaracao(atual))
                return
        # Aliases and classes outside any named namespace are this file's own too (a .cpp file
        # may give them any meaning; in one batch they would meet).
        local = not any(t == "ns" for t, _ in pilha) and (
            re.match(r"(?:using\s+\w+\s*=|typedef\b)", atual)
            or (com_corpo and re.match(r"(?:struct|class|union|enum)\b", atual)))
        if local or "anon" in [t for t, _ in pilha] or re.match(r"static\b", atual):
            nome = nome_da_declaracao(atual)
            if nome:
                nomes.add(nome)

    percorre(texto, declara)
    for ns in diretivas:
        if ns == "std" or ns.startswith("std::") or ns.startswith("Qt"):
            continue
        vistos = set()
        for inclusao in inclusoes:
            cabecalho = resolve(inclusao, os.path.dirname(caminho))
            if cabecalho:
                visiveis |= nomes_do_namespace(cabecalho, ns, vistos)
    nomes.discard(None)
    visiveis.discard(None)
    return nomes, visiveis


def main():
    tamanho = max(1, int(sys.argv[1]))
    with open(sys.argv[2], encoding="utf-8") as f:
        arquivos = [linha.strip() for linha in f if linha.strip().endswith(".cpp")]
    grupos = []  # [files, own names, visible names]
    for arquivo in arquivos:
        proprios, visiveis = nomes_locais(arquivo)
        for grupo in grupos:
            membros, g_proprios, g_visiveis = grupo
            if len(membros) < tamanho and not (proprios & (g_proprios | g_visiveis)) and not (visiveis & g_proprios):
                membros.append(arquivo)
                g_proprios |= proprios
                g_visiveis |= visiveis
                break
        else:
            grupos.append([[arquivo], set(proprios), set(visiveis)])
    for g, (membros, _, _) in enumerate(grupos):
        for arquivo in membros:
            print(f"{g}\t{arquivo}")


if __name__ == "__main__":
    main()
