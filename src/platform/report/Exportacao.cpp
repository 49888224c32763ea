#include "report/Exportacao.h"

#include "core/Erro.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace zv::rel {

namespace {

QString erroGravacao(const QString& caminho)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho);
}

class Planilha {
public:
    explicit Planilha(const QString& caminho)
        : m_caminho(caminho)
    {
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE; // rows go to disk as they are written
        const QByteArray nome = QFile::encodeName(caminho);
        m_livro = workbook_new_opt(nome.constData(), &opcoes);
        if (!m_livro)
            throw zv::Erro(erroGravacao(caminho));
        m_folha = workbook_add_worksheet(m_livro, "Planilha1");
        m_negrito = workbook_add_format(m_livro);
        format_set_bold(m_negrito);
    }
    ~Planilha()
    {
        if (m_livro)
            workbook_close(m_livro);
    }
    void fecha()
    {
        const lxw_error e = workbook_close(m_livro);
        m_livro = nullptr;
        if (e != LXW_NO_ERROR)
            throw zv::Erro(erroGravacao(m_caminho));
    }

    void largura(int coluna, double caracteres) { worksheet_set_column(m_folha, coluna, coluna, caracteres, nullptr); }
    void texto(int linha, int coluna, const QString& t, bool negrito = false)
    {
        if (!t.isEmpty())
            worksheet_write_string(m_folha, linha, coluna, t.toUtf8().constData(), negrito ? m_negrito : nullptr);
    }
    void celula(int linha, int coluna, const Celula& c)
    {
        switch (c.valor.typeId()) {
        case QMetaType::Double:
            worksheet_write_number(m_folha, linha, coluna, c.valor.toDouble(), formato(c.formato));
            break;
        case QMetaType::QDateTime: {
            const QDateTime m = c.valor.toDateTime();
            lxw_datetime d{m.date().year(), m.date().month(), m.date().day(), m.time().hour(), m.time().minute(),
                           m.time().second() + m.time().msec() / 1000.0};
            worksheet_write_datetime(m_folha, linha, coluna, &d, formato(c.formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.formato));
            break;
        }
        default:
            texto(linha, coluna, c.texto);
        }
    }

private:
    lxw_format* formato(const QString& f)
    {
        if (f.isEmpty())
            return nullptr;
        auto it = m_formatos.constFind(f);
        if (it != m_formatos.constEnd())
            return *it;
        lxw_format* novo = workbook_add_format(m_livro);
        format_set_num_format(novo, f.toUtf8().constData());
        m_formatos.insert(f, novo);
        return novo;
    }

    QString m_caminho;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_folha = nullptr;
    lxw_format* m_negrito = nullptr;
    QHash<QString, lxw_format*> m_formatos;
};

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
        for (const auto& l : m.linhas)
            for (size_t c = 0; c < l.size() && c < maior.size(); ++c)
                maior[c] = std::max(maior[c], int(l[c].texto.size()));
        for (size_t c = 0; c < maior.size(); ++c)
            p.largura(int(c), larguraColuna(maior[c]));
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

constexpr double TwipsPorMm = 1440 / 25.4;
int twips(double mm) { return int(std::lround(mm * TwipsPorMm)); }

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
            std::stable_sort(paradas.begin(), paradas.end(), [](const Parada& a, const Parada& b) { return a.pos < b.pos; });
            r += "\\pard\\plain";
            if (primeira && p > 0)
                r += "\\pagebb";
            r += "\\sb" + QByteArray::number(std::max(0, twips(topoLinha - cursor)));
            r += "\\sl" + QByteArray::number(twips(altura)) + "\\slmult0";
            for (const Parada& pa : paradas)
                if (pa.pos > 0)
                    r += pa.tipo + QByteArray("\\tx") + QByteArray::number(pa.pos);
            r += ' ';
            for (const Parada& pa : paradas) {
                if (pa.pos > 0)
                    r += "\\tab";
                const QFont& f = pa.it->fonte;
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
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf(m)) < 0 || !f.commit())
        throw zv::Erro(erroGravacao(caminho));
}

} // namespace zv::rel
