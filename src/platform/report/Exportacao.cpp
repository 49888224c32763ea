/*
 * Writes a laid-out report as a spreadsheet or as RTF. The spreadsheet takes the model's columns
 * and typed cells when it has them, and otherwise the texts of each page grouped into lines by
 * linhasDeTexto. The RTF works from those same lines and rebuilds the layout with paragraph
 * spacing and tab stops, in twips measured from the margins. Both savers refuse a model without
 * pages before they touch the file.
 */
#include "platform/report/Exportacao.h"

#include "platform/core/Erro.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace zv::rel {

namespace {

QString erroGravacao(const QString& caminho)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho);
}

// The laid-out report's sheet over the shared writer: rows and columns from 0, empty texts left
// out, dates "dd/mm/yyyy" unless the column has a format of its own.
class Planilha {
public:
    explicit Planilha(const QString& caminho)
        : m_escritor(caminho, true) // rows go to disk as they are written
    {
        m_escritor.novaPlanilha(QStringLiteral("Planilha1"));
    }
    void fecha() { m_escritor.fecha(); }
    void largura(int coluna, double caracteres) { m_escritor.larguraColuna(coluna + 1, caracteres); }
    // Row and column arrive from 0 and the writer counts from 1, hence the + 1 here and in the
    // methods beside it.
    void texto(int linha, int coluna, const QString& t, bool negrito = false)
    {
        if (t.isEmpty())
            return;
        if (negrito)
            m_escritor.escreveNegrito(linha + 1, coluna + 1, t);
        else
            m_escritor.escreve(linha + 1, coluna + 1, t);
    }
    // Only a double or a date with time goes out as a typed value; for other types the printed
    // text is written, without a format.
    void celula(int linha, int coluna, const Celula& c)
    {
        switch (c.valor.typeId()) {
        case QMetaType::Double:
            m_escritor.escreve(linha + 1, coluna + 1, c.valor, c.formato);
            break;
        case QMetaType::QDateTime:
            m_escritor.escreve(linha + 1, coluna + 1, c.valor, c.formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.formato);
            break;
        default:
            texto(linha, coluna, c.texto);
        }
    }

private:
    zv::planilha::EscritorXlsx m_escritor;
};

// Width in characters with some slack, held between 8 and 60: a longest text of 10 gives 13, one
// of 3 gives 5.3 and so 8, one of 60 gives 68 and so 60.
double larguraColuna(int tamanho) { return std::clamp(tamanho * 1.1 + 2, 8.0, 60.0); }

} // namespace

void salvaXlsx(const ModeloPaginas& m, const QString& caminho)
{
    if (m.paginas.empty())
        throw zv::Erro(QStringLiteral("O relatório não tem páginas."));
    Planilha p(caminho);
    int linha = 0;
    if (!m.colunas.isEmpty()) {
        // Widths from the longest text of each column (set before any row in constant-memory mode).
        std::vector<int> maior(m.colunas.size(), 0);
        for (int c = 0; c < m.colunas.size(); ++c)
            maior[c] = int(m.colunas[c].size());
        // A row may hold more cells than there are column titles; the extra ones are written
        // further down but do not count for widths.
        for (const auto& l : m.linhas)
            for (size_t c = 0; c < l.size() && c < maior.size(); ++c)
                maior[c] = std::max(maior[c], int(l[c].texto.size()));
        for (size_t c = 0; c < maior.size(); ++c)
            p.largura(int(c), larguraColuna(maior[c]));
        // The row advances even when the title is empty and nothing is written, so the column
        // titles stay in the second row and the details start in the third.
        p.texto(linha++, 0, m.titulo, true);
        for (int c = 0; c < m.colunas.size(); ++c)
            p.texto(linha, c, m.colunas[c], true);
        ++linha;
        for (const auto& l : m.linhas) {
            for (size_t c = 0; c < l.size(); ++c)
                p.celula(linha, int(c), l[c]);
            ++linha;
        }
    } else {
        p.texto(linha++, 0, m.titulo, true);
        for (const Pagina& pg : m.paginas) {
            for (const auto& l : linhasDeTexto(pg)) {
                for (size_t c = 0; c < l.size(); ++c)
                    p.texto(linha, int(c), l[c]->texto);
                ++linha;
            }
        }
    }
    p.fecha();
}

namespace {

// A twip is 1/1440 of an inch: 10 mm gives 567, and the 210 mm of an A4 page give 11906.
constexpr double TwipsPorMm = 1440 / 25.4;
int twips(double mm) { return int(std::lround(mm * TwipsPorMm)); }

// Makes a text fit for the RTF body in plain ASCII. Backslash and braces are RTF syntax and get a
// backslash before them; a line feed becomes a line break inside the same paragraph.
QByteArray escapaRtf(const QString& s)
{
    QByteArray r;
    r.reserve(s.size() + 8);
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u == '\n') {
            r += "\\line ";
        } else if (u < 0x80) {
            r += char(u);
        } else {
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return r;
}

} // namespace

QByteArray rtf(const ModeloPaginas& m)
{
    double esquerda = m.tamanho.width(), topo = m.tamanho.height();
    for (const Pagina& pg : m.paginas)
        for (const ItemPagina& it : pg.itens)
            if (it.tipo == ItemPagina::Tipo::Texto && !it.texto.isEmpty()) {
                esquerda = std::min(esquerda, it.ret.left());
                topo = std::min(topo, it.ret.top());
            }
    // The leftmost and topmost texts set the margins, kept from 0 to 10 mm. With texts starting at
    // 25 mm the margin is 10 and a tab stop covers the other 15; a model without texts also ends
    // at 10.
    esquerda = std::max(0.0, std::min(esquerda, 10.0));
    topo = std::max(0.0, std::min(topo, 10.0));

    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    r += "\\paperw" + QByteArray::number(twips(m.tamanho.width())) + "\\paperh" + QByteArray::number(twips(m.tamanho.height()));
    r += "\\margl" + QByteArray::number(twips(esquerda)) + "\\margr" + QByteArray::number(twips(esquerda));
    r += "\\margt" + QByteArray::number(twips(topo)) + "\\margb0";
    if (m.paisagem)
        r += "\\landscape";
    r += '\n';
    for (size_t p = 0; p < m.paginas.size(); ++p) {
        // Bottom of the last line written, in mm from the top of the page; it starts at the top
        // margin, where the first paragraph begins.
        double cursor = topo;
        bool primeira = true;
        for (const auto& linha : linhasDeTexto(m.paginas[p])) {
            double topoLinha = linha.front()->ret.top(), altura = 0;
            for (const ItemPagina* it : linha)
                altura = std::max(altura, it->ret.height());
            // Tab stops where each text starts (left), ends (right) or centres.
            struct Parada { int pos; const char* tipo; const ItemPagina* it; };
            std::vector<Parada> paradas;
            for (const ItemPagina* it : linha) {
                const Qt::Alignment h = it->alinhamento & Qt::AlignHorizontal_Mask;
                if (h & Qt::AlignRight)
                    paradas.push_back({twips(it->ret.right() - esquerda), "\\tqr", it});
                else if (h & Qt::AlignHCenter)
                    paradas.push_back({twips(it->ret.center().x() - esquerda), "\\tqc", it});
                else
                    paradas.push_back({twips(it->ret.left() - esquerda), "", it});
            }
            // Each \tab moves to the next stop, so the texts must follow the order of their stops.
            // A right-aligned text sorts by its right edge, and texts at one position keep their
            // order.
            std::stable_sort(paradas.begin(), paradas.end(), [](const Parada& a, const Parada& b) { return a.pos < b.pos; });
            r += "\\pard\\plain";
            if (primeira && p > 0)
                r += "\\pagebb";
            // The gap above the line: after a line at 30 mm and 5 high, one at 37 gets 2 mm, or
            // 113 twips. Lines that overlap get 0.
            r += "\\sb" + QByteArray::number(std::max(0, twips(topoLinha - cursor)));
            r += "\\sl" + QByteArray::number(twips(altura)) + "\\slmult0";
            // A text at the margin or left of it has no stop, and the loop below gives it no tab;
            // the two tests must agree or the later texts shift by one stop.
            for (const Parada& pa : paradas)
                if (pa.pos > 0)
                    r += pa.tipo + QByteArray("\\tx") + QByteArray::number(pa.pos);
            r += ' ';
            for (const Parada& pa : paradas) {
                if (pa.pos > 0)
                    r += "\\tab";
                const QFont& f = pa.it->fonte;
                // \fs counts half points, so 8 points give 16. A font sized in pixels has no point
                // size and is written as 8 points.
                r += "{\\f0\\fs" + QByteArray::number(int(std::lround((f.pointSizeF() > 0 ? f.pointSizeF() : 8) * 2)));
                if (f.bold())
                    r += "\\b";
                if (f.italic())
                    r += "\\i";
                r += ' ' + escapaRtf(pa.it->texto) + '}';
            }
            r += "\\par\n";
            cursor = topoLinha + altura;
            primeira = false;
        }
    }
    r += "}\n";
    return r;
}

void salvaRtf(const ModeloPaginas& m, const QString& caminho)
{
    if (m.paginas.empty())
        throw zv::Erro(QStringLiteral("O relatório não tem páginas."));
    QSaveFile f(caminho);
    // QSaveFile replaces the target only on commit, so a failure in any of the three steps leaves
    // an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf(m)) < 0 || !f.commit())
        throw zv::Erro(erroGravacao(caminho));
}

} // namespace zv::rel
