#include "platform/report/FonteRelatorio.h"

#include <QFontDatabase>
#include <QStringList>

namespace zv::rel {

namespace {

struct Familias {
    QString proporcional;
    QString fixa;
};

// Loads the faces built into the program (":/fontes", from fonts-liberation2) and answers their
// families. Where a face cannot be loaded (no GUI application yet) the family is still named, so
// a system copy of the same font serves.
Familias carrega()
{
    const auto familia = [](std::initializer_list<const char*> arquivos, const char* nome) {
        QString achada;
        for (const char* arquivo : arquivos) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fontes/") + QLatin1String(arquivo));
            const QStringList familias = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (achada.isEmpty() && !familias.isEmpty())
                achada = familias.first();
        }
        return achada.isEmpty() ? QString::fromLatin1(nome) : achada;
    };
    return {familia({"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                     "LiberationSans-BoldItalic.ttf"},
                    "Liberation Sans"),
            familia({"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"}, "Liberation Mono")};
}

const Familias& familias()
{
    static const Familias f = carrega();
    return f;
}

bool fixa(const QFont& f)
{
    static const QStringList fixas = {QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("Monospace"),
                                      QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                                      QStringLiteral("Nimbus Mono PS"), QStringLiteral("Lucida Console"),
                                      QStringLiteral("Consolas")};
    return f.styleHint() == QFont::Monospace || f.styleHint() == QFont::TypeWriter
        || fixas.contains(f.family(), Qt::CaseInsensitive);
}

} // namespace

QString familiaRelatorio() { return familias().proporcional; }

QString familiaRelatorioFixa() { return familias().fixa; }

QFont fonteRelatorio(double pontos, bool negrito)
{
    QFont f(familiaRelatorio());
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QFont fonteImpressa(const QFont& pedida)
{
    // Most texts already ask for the report font alone (every element starts in it): kept as it is.
    if (pedida.families().size() <= 1 && pedida.styleHint() != QFont::Monospace && pedida.styleHint() != QFont::TypeWriter) {
        const QString familia = pedida.family();
        if (familia == familias().proporcional || familia == familias().fixa)
            return pedida;
    }
    const QString& familia = fixa(pedida) ? familias().fixa : familias().proporcional;
    QFont r = pedida;
    r.setFamilies({});
    r.setFamily(familia);
    return r;
}

} // namespace zv::rel
