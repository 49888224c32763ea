#include "platform/report/SaidaTexto.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace zv::rel {

int colunaDaGrade(double mm) { return int(std::lround(mm * CaracteresPorPolegada / 25.4)); }
int linhaDaGrade(double mm) { return int(std::lround(mm * LinhasPorPolegada / 25.4)); }

namespace {

enum class Ancora { Esquerda, Direita, Centro };

// One text on one grid line.
struct Pedaco {
    QString texto;
    int inicio = 0;     // column of its first character
    Ancora ancora = Ancora::Esquerda;
    double x = 0;       // mm, the item's left edge: the texts' order on the line
    int fim() const { return inicio + int(texto.size()); }
};

Ancora ancoraDe(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return Ancora::Direita;
    if (a & Qt::AlignHCenter)
        return Ancora::Centro;
    return Ancora::Esquerda;
}

// The item's text as lines: line breaks kept, other control characters as blanks.
QStringList linhasDoItem(const QString& bruto)
{
    QString t = bruto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QChar& c : t)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t.split(QLatin1Char('\n'));
}

// Word wrap at `largura` columns; a word longer than the width is split.
QStringList quebraEmPalavras(const QString& paragrafo, int largura)
{
    QStringList saida;
    QString atual;
    for (const QString& palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString p = palavra;
        if (!atual.isEmpty() && atual.size() + 1 + p.size() <= largura) {
            atual += QLatin1Char(' ') + p;
            continue;
        }
        if (!atual.isEmpty())
            saida << atual;
        while (p.size() > largura) {
            saida << p.left(largura);
            p = p.mid(largura);
        }
        atual = p;
    }
    if (!atual.isEmpty() || saida.isEmpty())
        saida << atual;
    return saida;
}

int larguraOcupada(const std::vector<Pedaco>& ps)
{
    int soma = ps.empty() ? 0 : int(ps.size()) - 1; // one blank between texts
    for (const Pedaco& p : ps)
        soma += int(p.texto.size());
    return soma;
}

bool temDigito(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Places the texts of one grid line: whole and one blank apart while they fit, the left-aligned
// ones without a digit cut (the longest first) when they do not. Texts that still do not fit (a
// figure is never cut) go on whole in the lines below; a single text longer than a line is split.
QStringList montaLinha(std::vector<Pedaco> ps)
{
    // Page order: a right-aligned text that spills left stays after the text laid out before it.
    std::stable_sort(ps.begin(), ps.end(), [](const Pedaco& a, const Pedaco& b) {
        return a.x != b.x ? a.x < b.x : a.inicio < b.inicio;
    });
    for (int sobra = larguraOcupada(ps) - ColunasDaGrade; sobra > 0; sobra = larguraOcupada(ps) - ColunasDaGrade) {
        auto maior = ps.end();
        for (auto i = ps.begin(); i != ps.end(); ++i)
            if (i->ancora == Ancora::Esquerda && !temDigito(i->texto)
                && (maior == ps.end() || i->texto.size() > maior->texto.size()))
                maior = i;
        if (maior == ps.end())
            break;
        if (maior->texto.size() <= sobra)
            ps.erase(maior); // gone whole, with its blank
        else
            maior->texto.chop(sobra);
    }
    std::vector<Pedaco> seguintes;
    while (ps.size() > 1 && larguraOcupada(ps) > ColunasDaGrade) {
        seguintes.insert(seguintes.begin(), ps.back());
        ps.pop_back();
    }
    QStringList linhas;
    if (ps.size() == 1 && ps[0].texto.size() > ColunasDaGrade) {
        for (qsizetype i = 0; i < ps[0].texto.size(); i += ColunasDaGrade)
            linhas << ps[0].texto.mid(i, ColunasDaGrade);
        ps.clear();
    }
    const int n = int(ps.size());
    for (int i = 1; i < n; ++i)
        ps[i].inicio = std::max(ps[i].inicio, ps[i - 1].fim() + 1);
    for (int i = n - 1; i >= 0; --i) {
        const int limite = i == n - 1 ? ColunasDaGrade : ps[i + 1].inicio - 1;
        if (ps[i].fim() > limite)
            ps[i].inicio = limite - int(ps[i].texto.size());
        ps[i].inicio = std::max(ps[i].inicio, 0);
    }
    QString linha;
    for (const Pedaco& p : ps) {
        if (linha.size() < p.fim())
            linha = linha.leftJustified(p.fim(), QLatin1Char(' '));
        linha.replace(p.inicio, p.texto.size(), p.texto);
    }
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    if (n > 0)
        linhas << linha;
    if (!seguintes.empty())
        linhas << montaLinha(std::move(seguintes));
    return linhas;
}

QStringList paginaEmTexto(const Pagina& pagina)
{
    std::map<int, std::vector<Pedaco>> porLinha;
    int proxima = 0;
    for (const auto& fileira : linhasDeTexto(pagina)) {
        const int primeira = std::max(linhaDaGrade(fileira.front()->ret.top()), proxima);
        int ultima = primeira;
        for (const ItemPagina* it : fileira) {
            const Ancora ancora = ancoraDe(it->alinhamento);
            const int esquerda = colunaDaGrade(it->ret.left());
            const int direita = colunaDaGrade(it->ret.right());
            const int largura = std::max(1, direita - esquerda);
            QStringList linhas;
            for (const QString& paragrafo : linhasDoItem(it->texto))
                linhas << (it->quebraLinha ? quebraEmPalavras(paragrafo, largura) : QStringList{paragrafo});
            while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
                linhas.removeLast();
            for (int k = 0; k < linhas.size(); ++k) {
                Pedaco p;
                p.texto = ancora == Ancora::Esquerda ? linhas[k] : linhas[k].trimmed();
                while (p.texto.endsWith(QLatin1Char(' ')))
                    p.texto.chop(1);
                if (p.texto.isEmpty())
                    continue;
                p.ancora = ancora;
                p.x = it->ret.left();
                const int tamanho = int(p.texto.size());
                p.inicio = ancora == Ancora::Direita ? direita - tamanho
                           : ancora == Ancora::Centro ? colunaDaGrade(it->ret.center().x()) - tamanho / 2
                                                      : esquerda;
                p.inicio = std::max(p.inicio, 0);
                porLinha[primeira + k].push_back(std::move(p));
            }
            ultima = std::max(ultima, primeira + int(linhas.size()) - 1);
        }
        proxima = ultima + 1;
    }
    QStringList saida;
    // A line that went on into more takes the lines below; the rows after it follow.
    for (const auto& [numero, pedacos] : porLinha) {
        while (saida.size() < numero)
            saida << QString();
        saida << montaLinha(pedacos);
    }
    return saida;
}

} // namespace

QStringList paginasEmTexto(const ModeloPaginas& m)
{
    QStringList saida;
    for (size_t i = 0; i < m.paginas.size(); ++i) {
        QStringList linhas = paginaEmTexto(m.paginas[i]);
        if (i > 0) {
            if (linhas.isEmpty())
                linhas << QString();
            linhas.first().prepend(QLatin1Char('\f'));
        }
        saida << linhas;
    }
    return saida;
}

} // namespace zv::rel
