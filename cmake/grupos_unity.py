#!/usr/bin/env python3
"""Splits a target's sources into unity batches in which no two files declare the same
file-local name.

A unity batch compiles several .cpp files as one translation unit, so two helpers of the same
name in anonymous namespaces (or static ones, or file-level macros) would collide. This reads
each file's file-local declarations and puts files that share a name in different batches,
as few batches as the batch size and those clashes allow, filled evenly (the same input gives the
same batches).

    grupos_unity.py <batch size> <list file>...   (a list per target: one source path a line)
prints "<list number>\t<group number>\t<path>" for every .cpp file.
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
# A project include names the library's folder ("domain/entrada/X.h": src/domain/entrada/X.h).
RAIZES_INCLUSAO = [os.path.join(RAIZ, "tests", "support"), os.path.join(RAIZ, "src"),
                   os.path.join(RAIZ, "src", "registry")] + sorted(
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


_limpos = {}


def limpo(caminho):
    """The cleaned text, macros and quoted includes of a file, read once."""
    if caminho not in _limpos:
        with open(caminho, encoding="utf-8", errors="replace") as f:
            _limpos[caminho] = limpa(f.read())
    return _limpos[caminho]


_do_namespace = {}


def nomes_do_namespace(cabecalho, ns):
    """Names a project header (and the headers it includes) declares in namespace ns."""
    chave = (cabecalho, ns)
    if chave in _do_namespace:
        return _do_namespace[chave]
    _do_namespace[chave] = set()  # an include cycle stops here
    texto, _, inclusoes = limpo(cabecalho)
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
            nomes |= nomes_do_namespace(outro, ns)
    _do_namespace[chave] = nomes
    return nomes


_aninhados = {}


def namespaces_dentro(ns):
    """The namespaces any project header opens right inside ns (`comprovante` for a header's
    `namespace zv::dominio::comprovante {`). A using-directive of ns in one file of a batch makes
    them visible to the files after it, whichever file includes the header."""
    if not _aninhados:
        abertura = re.compile(r"\bnamespace\s+(\w+(?:::\w+)+)\s*\{")
        cabecalhos = sorted(glob.glob(os.path.join(RAIZ, "src", "**", "*.h"), recursive=True)
                            + glob.glob(os.path.join(RAIZ, "tests", "**", "*.h"), recursive=True))
        for cabecalho in cabecalhos:
            with open(cabecalho, encoding="utf-8", errors="replace") as f:
                for caminho in abertura.findall(f.read()):
                    partes = caminho.split("::")
                    for k in range(1, len(partes)):
                        _aninhados.setdefault("::".join(partes[:k]), set()).add(partes[k])
        _aninhados.setdefault("", set())
    return _aninhados.get(ns, set())


def nomes_locais(caminho):
    """The names a source file brings into the rest of a unity batch, as (own, visible): its own
    entities (anonymous-namespace and static declarations, file-level macros), and the shared ones
    it makes visible unqualified (file-level using-declarations, and what its using-directives of
    project namespaces bring). Two files clash where one's own name is the other's own or visible
    name, or where both see a name from different namespaces; two files seeing the same shared
    entity do not."""
    texto, macros, inclusoes = limpo(caminho)
    nomes = set(macros)
    qualificados = set()  # the visible names with their namespace: "zv::db::executa"
    diretivas = []

    def declara(pilha, atual, com_corpo):
        if not pilha:
            m = re.fullmatch(r"using\s+namespace\s+(?:::)?([\w:]+)", atual)
            if m:
                diretivas.append(m.group(1))
                return
            m = re.fullmatch(r"using\s+(?:::)?([\w:]+::\w+)\s*", atual)
            if m:
                qualificados.add(m.group(1))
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
    # What the project headers it includes declare outside any namespace is seen by every file
    # after it: `QString texto(const QVariant&)` of one header against another file's own `texto`.
    for inclusao in inclusoes:
        cabecalho = resolve(inclusao, os.path.dirname(caminho))
        if cabecalho:
            qualificados |= {"::" + nome for nome in nomes_do_namespace(cabecalho, "")}
    for ns in diretivas:
        if ns == "std" or ns.startswith("std::") or ns.startswith("Qt"):
            continue
        vistos = set(namespaces_dentro(ns))
        for inclusao in inclusoes:
            cabecalho = resolve(inclusao, os.path.dirname(caminho))
            if cabecalho:
                vistos |= nomes_do_namespace(cabecalho, ns)
        qualificados |= {ns + "::" + nome for nome in vistos if nome}
    nomes.discard(None)
    return Nomes(nomes, qualificados)


class Nomes(tuple):
    """A file's (or a batch's) own names and visible names; `qualificados` holds the visible ones
    with their namespace."""

    def __new__(cls, proprios=(), qualificados=()):
        qualificados = set(qualificados)
        nomes = cls.nome_de(qualificados)
        self = super().__new__(cls, (set(proprios), set(nomes)))
        self.qualificados = qualificados
        return self

    @staticmethod
    def nome_de(qualificados):
        return {q.rsplit("::", 1)[-1] for q in qualificados}

    def junta(self, outro):
        self[0].update(outro[0])
        self[1].update(outro[1])
        self.qualificados |= outro.qualificados


def choca(a, b):
    """Whether two files' (or batches') names clash in one batch."""
    if not (a[0].isdisjoint(b[0]) and a[0].isdisjoint(b[1]) and a[1].isdisjoint(b[0])):
        return True
    comuns = a[1] & b[1]
    # The same name seen from two namespaces is ambiguous where it is used (zv::db::executa
    # declared in one file, zv::dominio::entrada::executa brought by another's directive).
    return bool(comuns) and not comuns.isdisjoint(Nomes.nome_de(a.qualificados ^ b.qualificados))


def distribui(nomes, ordem, quantos, tamanho):
    """Puts the files (indexes into nomes, in the given order) into `quantos` batches of at most
    `tamanho`, each into the emptiest batch it does not clash with (the first of equals); None
    where a file finds none."""
    grupos = [([], Nomes()) for _ in range(quantos)]
    for i in ordem:
        livres = [g for g in grupos if len(g[0]) < tamanho and not choca(nomes[i], g[1])]
        if not livres:
            return None
        membros, juntos = min(livres, key=lambda g: len(g[0]))
        membros.append(i)
        juntos.junta(nomes[i])
    return [sorted(membros) for membros, _ in grupos if membros]


def agrupa(arquivos, tamanho):
    """As few batches as the size and the clashes allow, filled evenly: a target of 88 files makes
    3 batches of about 29, not 32 + 32 + 24 (and a name copied into 5 files, 5 batches). Files
    with the most clashes are placed first; every choice follows the given order, so the same
    input gives the same batches."""
    nomes = [nomes_locais(arquivo) for arquivo in arquivos]
    n = len(arquivos)
    if not n:
        return []
    choques = [sum(1 for j in range(n) if j != i and choca(nomes[i], nomes[j])) for i in range(n)]
    ordem = sorted(range(n), key=lambda i: (-choques[i], i))
    # Files that own the same name all clash with one another: that many batches at least.
    repeticoes = {}
    for proprios, _ in nomes:
        for nome in proprios:
            repeticoes[nome] = repeticoes.get(nome, 0) + 1
    quantos = max([-(-n // tamanho)] + list(repeticoes.values()))
    while True:
        grupos = distribui(nomes, ordem, quantos, tamanho)
        if grupos is not None:
            break
        quantos += 1
    grupos.sort(key=lambda membros: membros[0])
    for membros in grupos:
        assert all(not choca(nomes[a], nomes[b]) for a in membros for b in membros if a < b)
    return [[arquivos[i] for i in membros] for membros in grupos]


def main():
    tamanho = max(1, int(sys.argv[1]))
    for n, lista in enumerate(sys.argv[2:]):
        with open(lista, encoding="utf-8") as f:
            arquivos = [linha.strip() for linha in f if linha.strip().endswith(".cpp")]
        for g, membros in enumerate(agrupa(arquivos, tamanho)):
            for arquivo in membros:
                print(f"{n}\t{g}\t{arquivo}")


if __name__ == "__main__":
    main()
