#pragma once
// The inventory workbook as the product screen writes it: caught instead of opened on the desktop,
// and its cell formats read back from the package.
#include "PastaTemporaria.h"
#include "Zip.h"
#include "frame/store/NEGLoja.h"

#include <QList>
#include <QRegularExpression>

namespace zv::teste {

// While alive, the screen's workbooks go to a temporary folder of their own and the file the
// desktop would open is kept in `aberto` instead; the opener is put back after.
class PlanilhaCapturada : public PastaTemporaria {
public:
    PlanilhaCapturada()
    {
        TNEGLoja::defineAbridorPlanilha([this](const QString& f) { aberto = f; });
    }
    ~PlanilhaCapturada() { TNEGLoja::defineAbridorPlanilha({}); }

    QString aberto;
};

// The formats of the first worksheet's cells, from xl/styles.xml.
class EstilosXlsx {
public:
    explicit EstilosXlsx(const QString& arquivo)
        : estilos(leDoZip(arquivo, "xl/styles.xml"))
        , folha(leDoZip(arquivo, "xl/worksheets/sheet1.xml"))
        , m_xfs(elementos("cellXfs", "xf"))
        , m_fundos(elementos("fills", "fill"))
    {
    }

    // The <xf> a cell uses (the first one for a cell without a style).
    QByteArray formato(const char* celula) const
    {
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(QLatin1String(celula)));
        const auto m = re.match(QString::fromUtf8(folha));
        const int s = m.hasMatch() ? m.captured(1).toInt() : 0;
        return s < m_xfs.size() ? m_xfs[s] : QByteArray();
    }
    // The <fill> the cell's format names.
    QByteArray fundo(const char* celula) const
    {
        const auto m = QRegularExpression(QStringLiteral("fillId=\"(\\d+)\"")).match(QString::fromUtf8(formato(celula)));
        const int f = m.hasMatch() ? m.captured(1).toInt() : 0;
        return f < m_fundos.size() ? m_fundos[f] : QByteArray();
    }
    bool temFundo(const char* celula) const { return !formato(celula).contains("fillId=\"0\""); }
    bool temBorda(const char* celula) const { return !formato(celula).contains("borderId=\"0\""); }

    const QByteArray estilos;
    const QByteArray folha;

private:
    // The `item` elements inside `lista`, in order.
    QList<QByteArray> elementos(const char* lista, const char* item) const
    {
        QList<QByteArray> r;
        const int inicio = int(estilos.indexOf(QByteArray("<") + lista));
        if (inicio < 0)
            return r;
        const QByteArray bloco = estilos.mid(inicio, estilos.indexOf(QByteArray("</") + lista + ">", inicio) - inicio);
        const QString i = QString::fromLatin1(item);
        const QRegularExpression re(QStringLiteral("<%1\\b[^>]*/>|<%1\\b[^>]*>.*?</%1>").arg(i),
                                    QRegularExpression::DotMatchesEverythingOption);
        for (auto m = re.globalMatch(QString::fromUtf8(bloco)); m.hasNext();)
            r << m.next().captured(0).toUtf8();
        return r;
    }

    const QList<QByteArray> m_xfs;    // the cell formats, in order
    const QList<QByteArray> m_fundos; // the fills, in order
};

} // namespace zv::teste
