#!/usr/bin/env python3
"""Every Quillon.ini key the program reads is in the README's list, and every key listed is read.

Reads the C++ sources under src/ (tests left out) for the readers of the workstation's Quillon.ini
(LeIniQuillon, InstalacaoListada and ArquivoIni::le on a Quillon.ini) and works out the section
and key of each read: a string literal, a constant of the file (or of another source), a
parameter of the enclosing function or lambda (then the literals its callers pass), the names of
a range-for over a local list, or the literals a small function returns. A read whose key is a
number (QString::number) is a whole section whose keys the program numbers itself. A read it
cannot work out is an error too, so a new reader is either written plainly or listed.

The README's list is the section "Workstation settings" of README.md: each bullet starts with
its keys in backticks before the colon, "`[Section] Key`" and then further "`Key`" of the same
section, or "`[Section]`" alone for a section of numbered keys.
usage: chaves_quillon.py [project-root]   (exit 1, naming what is missing where)"""
import fnmatch
import os
import re
import sys

READERS = ("LeIniQuillon", "InstalacaoListada")
LITERAL = re.compile(r'^(?:u8?)?"((?:[^"\\]|\\.)*)"$')
WRAPPERS = re.compile(r'^(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8|QString|u)\s*\((.*)\)$', re.S)
NUMBER = re.compile(r'^QString::number\s*\(')
IDENT = re.compile(r'^(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)$')
CALL = re.compile(r'^([A-Za-z_][\w:]*)\s*\((.*)\)$', re.S)
NUMBERED = "#"  # the key of a read that numbers its keys
# A key composed at run time from a text and values ("NfseNacional_%1", "SenhaCertificado_" + name):
# read as the text with "*" for each value; the README names it with "<...>" for each value.
COMPOSED = re.compile(r'^(?:QStringLiteral|QLatin1String|QString::fromLatin1|u)?\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\)\s*(\.arg\s*\(|\+)', re.S)


def composed(expr):
    m = COMPOSED.match(expr.strip())
    if not m:
        return None
    return re.sub(r"%\d", "*", m.group(1)) + ("*" if m.group(2) == "+" else "")


def strip_comments(text):
    """The text with comments blanked (newlines kept, so positions and lines stay)."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text[i] == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def arguments(text, start):
    """The top-level arguments of the call whose "(" is at `start`, and the position after ")"."""
    depth, i, args, cur = 0, start, [], []
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            cur.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(cur).strip())
                return args, i + 1
        elif c == "," and depth == 1:
            args.append("".join(cur).strip())
            cur = []
            i += 1
            continue
        cur.append(c)
        i += 1
    return args, i


def literals(text):
    return [m.group(1) for m in re.finditer(r'"((?:[^"\\]|\\.)*)"', text)]


class Fontes:
    def __init__(self, root):
        self.files = {}
        for base, dirs, names in os.walk(os.path.join(root, "src")):
            if "/tests" in base.replace("\\", "/") + "/":
                continue
            for name in names:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        self.files[os.path.relpath(path, root)] = strip_comments(f.read())

    def line(self, path, pos):
        return self.files[path].count("\n", 0, pos) + 1

    # --- working out the arguments of a read ---

    def resolve(self, exprs, path, pos, depth=0):
        """The values the expressions `exprs` can take together at `pos` of `path`: a set of
        tuples (a text, or NUMBERED, per expression), or None when they cannot be worked out."""
        if depth > 5:
            return None
        exprs = [self.clean(e) for e in exprs]
        # Expressions that are parameters of the function around `pos` are taken from its callers
        # together, so a helper taking both section and key gives each call's own pair.
        params = self.parameters(exprs, path, pos)
        if params:
            fname, scope, idx = params
            out = set()
            for p, cpos, args in self.calls(fname, scope, max(i for i in idx.values() if i is not None) + 1):
                sub = [args[idx[k]] if idx[k] is not None else None for k in range(len(exprs))]
                inner = [a for a in sub if a is not None]
                got = self.resolve(inner, p, cpos, depth + 1)
                if got is None:
                    return None
                rest = [exprs[k] for k in range(len(exprs)) if idx[k] is None]
                others = self.resolve(rest, path, pos, depth + 1) if rest else {()}
                if others is None:
                    return None
                for g in got:
                    for o in others:
                        gi, oi, t = iter(g), iter(o), []
                        for k in range(len(exprs)):
                            t.append(next(gi) if idx[k] is not None else next(oi))
                        out.add(tuple(t))
            return out or None
        out = {()}
        for e in exprs:
            vals = self.one(e, path, pos, depth)
            if vals is None:
                return None
            out = {t + (v,) for t in out for v in vals}
        return out

    def clean(self, expr):
        expr = expr.strip()
        if composed(expr):
            return expr
        while True:
            m = WRAPPERS.match(expr)
            if not m or "," in m.group(1):
                return expr
            expr = m.group(1).strip()

    def one(self, expr, path, pos, depth):
        c = composed(expr)
        if c:
            return {c}
        expr = self.clean(expr)
        m = LITERAL.match(expr)
        if m:
            return {m.group(1)}
        if NUMBER.match(expr):
            return {NUMBERED}
        t = self.ternary(expr)
        if t:
            a = self.one(t[0], path, pos, depth)
            b = self.one(t[1], path, pos, depth)
            return a | b if a is not None and b is not None else None
        m = IDENT.match(expr)
        if m:
            return self.identifier(m.group(1), path, pos, depth)
        m = CALL.match(expr)
        if m:
            return self.returned(m.group(1).split("::")[-1], path)
        return None

    @staticmethod
    def ternary(expr):
        depth, q = 0, None
        for i, c in enumerate(expr):
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif c == "?" and depth == 0 and q is None:
                q = i
            elif c == ":" and depth == 0 and q is not None and expr[i - 1] != ":" and expr[i + 1:i + 2] != ":":
                return expr[q + 1:i], expr[i + 1:]
        return None

    def constant(self, name, text):
        m = re.search(r'\b%s\b\s*(?:\[\s*\])?\s*(?:=|\{|\()\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1|u)?\s*\(?\s*"((?:[^"\\]|\\.)*)"' % re.escape(name), text)
        return {m.group(1)} if m else None

    def identifier(self, name, path, pos, depth):
        text = self.files[path]
        before = text[:pos]
        # The names of a range-for over a local list.
        m = None
        for m in re.finditer(r'for\s*\(\s*(?:const\s+)?[\w:*\s&]*?(?:\[[^\]]*\b%s\b[^\]]*\]|\b%s\b)\s*:\s*([^)]*)\)' % (re.escape(name), re.escape(name)), before):
            pass
        if m:
            rng = m.group(1).strip()
            if rng.startswith("{"):
                return set(literals(rng)) or None
            init = re.search(r'\b%s\b\s*\[\s*\]\s*=\s*\{' % re.escape(rng), before)
            if init:
                args, _ = arguments(before, init.end() - 1)
                vals = {literals(a)[0] for a in args if literals(a)}
                return vals or None
        # A constant of this file or its header; a constant named as one (capital first) anywhere.
        for cand in [path, re.sub(r"\.cpp$", ".h", path)]:
            if cand in self.files:
                found = self.constant(name, self.files[cand])
                if found:
                    return found
        # A local variable set from literals before the read.
        last = None
        for last in re.finditer(r'\b%s\s*=\s*([^;=][^;]*);' % re.escape(name), before):
            pass
        if last and literals(last.group(1)):
            return set(literals(last.group(1)))
        if name[:1].isupper() or name.startswith("k"):
            for cand in sorted(self.files):
                found = self.constant(name, self.files[cand])
                if found:
                    return found
        return None

    def parameters(self, exprs, path, pos):
        """(function name, files to search for its calls, {expression index: parameter index or
        None}) when some expressions are plain parameters of the function or lambda around `pos`."""
        text = self.files[path]
        names = [IDENT.match(e).group(1) if IDENT.match(e) else None for e in exprs]
        if not any(names):
            return None
        best = None
        pattern = re.compile(r'(?:(\b[A-Za-z_]\w*)\s*=\s*)?(\[[^\]\n]*\]\s*)?(\b[A-Za-z_][\w:]*)?\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{')
        for m in pattern.finditer(text, 0, pos):
            name = (m.group(3) or "").split("::")[-1]
            if (not name and not m.group(2)) or name in ("if", "while", "for", "switch", "catch") or not m.group(4).strip():
                continue
            _, end = arguments(text, text.index("{", m.end() - 1))
            if end > pos:
                best = m
        if not best:
            return None
        params = [p.strip() for p in best.group(4).split(",")]
        idx = {}
        for k, n in enumerate(names):
            idx[k] = next((i for i, p in enumerate(params) if n and re.search(r'\b%s\s*(?:=.*)?$' % re.escape(n), p)), None)
        if all(v is None for v in idx.values()):
            return None
        if best.group(2):
            return best.group(1), {path: text}, idx
        fname = (best.group(3) or "").split("::")[-1]
        header = re.sub(r"\.cpp$", ".h", path)
        declared = header in self.files and re.search(r'\b%s\s*\(' % re.escape(fname), self.files[header])
        if declared:
            alvo = "/" + header.replace(os.sep, "/")
            scope = {p: t for p, t in self.files.items()
                     if p in (path, header) or any(alvo.endswith("/" + i) for i in re.findall(r'#include\s+"([^"]+)"', t))}
        else:
            scope = {path: text}
        return fname, scope, idx

    def calls(self, fname, scope, needed):
        """(path, position, arguments) of the calls of `fname` with at least `needed` arguments."""
        for p, text in scope.items():
            for c in re.finditer(r'(?<![\w])(?:[A-Za-z_]\w*::)*%s\s*\(' % re.escape(fname), text):
                args, end = arguments(text, c.end() - 1)
                if args == [""]:
                    args = []
                after = text[end:end + 20].lstrip()
                if after.startswith(("{", "const", "->", ";", "override")) and (p.endswith(".h") or not after.startswith(";")):
                    continue  # a declaration or the definition itself
                if len(args) >= needed:
                    yield p, c.start(), args

    def returned(self, fname, path):
        text = self.files[path]
        m = re.search(r'\b%s\s*\([^()]*\)\s*(?:const\s*)?\{' % re.escape(fname), text)
        if not m:
            return None
        _, end = arguments(text, m.end() - 1)
        corpo = text[m.end() - 1:end]
        unico = re.fullmatch(r'\{\s*(?:static\s+const\s+[^;]*;\s*)*return\s+([^;]*);\s*\}?', corpo.strip(), re.S)
        if unico and composed(unico.group(1)):
            return {composed(unico.group(1))}
        vals = set(literals(corpo))
        return vals or None

    # --- the reads ---

    def reads(self):
        """(path, line, section values, key values) of every read; values None when not worked out."""
        out = []
        for path, text in self.files.items():
            # The readers' own bodies (InstalacaoListada reads through LeIniQuillon) are no reads.
            corpos = []
            for d in re.finditer(r'\b(?:%s)\s*\([^()]*\)\s*\{' % "|".join(READERS), text):
                _, end = arguments(text, d.end() - 1)
                corpos.append((d.end(), end))
            for m in re.finditer(r'(?<![\w.:>])(%s)\s*\(' % "|".join(READERS), text):
                if any(a <= m.start() < b for a, b in corpos) or re.search(r'(?:bool|QString|void)\s*$', text[max(0, m.start() - 20):m.start()]):
                    continue
                args, _ = arguments(text, m.end() - 1)
                if len(args) >= 2:
                    out.append(self.read(path, m.start(), args[0], args[1]))
            # ArquivoIni::le on the Quillon.ini: the receiver's nearest declaration before the read
            # opens Quillon.ini, is a function answering it, or is a parameter in a file that opens it.
            abre = bool(re.search(r'ArquivoIni\s+\w+\s*[({][^;]*Quillon', text))
            for m in re.finditer(r'(?<![\w.])(\w+)\s*(\(\s*\))?\s*\.\s*le\s*\(', text):
                recv, funcao = m.group(1), bool(m.group(2))
                decl = None
                padrao = (r'ArquivoIni\s+%s\s*\(\s*\)\s*\{[^}]*' if funcao else
                          r'ArquivoIni\s+%s\s*[({][^;]*|ArquivoIni\s*&\s*%s\b') % ((re.escape(recv),) * (1 if funcao else 2))
                for decl in re.finditer(padrao, text[:m.start()]):
                    pass
                if not decl or not ("Quillon" in decl.group(0) or ("&" in decl.group(0) and abre)):
                    continue
                args, _ = arguments(text, m.end() - 1)
                if len(args) >= 2:
                    out.append(self.read(path, m.start(), args[0], args[1]))
        return sorted(set(out))

    def read(self, path, pos, secao, chave):
        pares = self.resolve([secao, chave], path, pos)
        return (path, self.line(path, pos), frozenset(pares) if pares else None, "%s, %s" % (secao, chave))


def readme_keys(root):
    """{(section, key or None)} of the README's list, upper-cased."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^## Workstation settings.*?$(.*?)(?=^## |\Z)", text, re.S | re.M)
    if not m:
        return None
    keys = set()
    for bullet in re.split(r"^- ", m.group(1), flags=re.M)[1:]:
        head = re.match(r"((?:`[^`]+`(?:\s*,\s*|\s+and\s+|\s*/\s*)?)+)", bullet)
        if not head:
            continue
        secao = None
        for tok in re.findall(r"`([^`]+)`", head.group(1)):
            t = re.match(r"^\[([^\]]+)\]\s*(.*)$", tok)
            if t:
                secao = t.group(1).strip()
                keys.add((secao.upper(), re.sub(r"<[^>]+>", "*", t.group(2).strip()).upper() or None))
            elif secao:
                keys.add((secao.upper(), re.sub(r"<[^>]+>", "*", tok.strip()).upper()))
    return keys


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    fontes = Fontes(root)
    listed = readme_keys(root)
    if listed is None:
        print("README.md: no section \"Workstation settings\"")
        return 1
    falhas, lidas = [], set()
    for path, line, pares, texto in fontes.reads():
        if pares is None:
            falhas.append("%s:%d: the key read here cannot be worked out (%s)" % (path, line, texto))
            continue
        for s, k in pares:
            if True:
                par = (s.upper(), None if k == NUMBERED else k.upper())
                # A composed key stands for every listed key of its form.
                casam = {l for l in listed if l[0] == par[0] and l[1] and par[1] and "*" in par[1]
                         and fnmatch.fnmatchcase(l[1], par[1])}
                lidas.add(par)
                lidas.update(casam)
                if par not in listed and not casam:
                    falhas.append("%s:%d: [%s] %s is read but not in the README's list" % (path, line, s, "<número>" if k == NUMBERED else k))
    for s, k in sorted(listed - lidas, key=lambda p: (p[0], p[1] or "")):
        falhas.append("README.md: [%s] %s is listed but the program does not read it" % (s, k or "(numbered keys)"))
    for f in falhas:
        print(f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
