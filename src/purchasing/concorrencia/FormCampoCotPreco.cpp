/*
 * Lays out the competitor survey report once, in the constructor, and fills it for one survey in
 * preenche. The bands bind their fields by column name to the rows that folhaPesquisa reads from
 * the database, while the constructor gives names to the elements that preenche later looks up to
 * set their text or visibility. The same layout serves both modes: the collection sheet is the
 * comparison with its figures, prices and legend hidden. preenche has to run before the report is
 * shown, as the constructor loads no data.
 */
#include "purchasing/concorrencia/FormCampoCotPreco.h"

#include "frame/data/Conexoes.h"
#include "purchasing/concorrencia/FolhaPesquisaPreco.h"

using namespace zv::rel;

namespace {
// Each name serves twice, as a column of folhaPesquisa's rows and as the name of the element
// printing it, so it has to match the aliases built in that query.
const char* const Precos[] = {"PrecoA", "PrecoB", "PrecoC", "PrecoD"};
}

TFormCampoCotPreco::TFormCampoCotPreco(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("FormCampoCotPreco"));
    QuickRep1.definePapel(Papel::A4, true);
    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoColunas, 26);
    QRLblCotacao = &cab.texto(0, 0, 120, 5, QString()).negrito().chamado(QStringLiteral("QRLblCotacao"));
    cab.retangulo(150, 0, 4, 4).chamado(QStringLiteral("QRShapeVermelho")).fundo = Qt::red;
    cab.texto(155, 0, 45, 4, QStringLiteral("Preço < Concorrente")).chamado(QStringLiteral("QRLblLegendaVermelho"));
    cab.retangulo(205, 0, 4, 4).chamado(QStringLiteral("QRShapeVerde")).fundo = Qt::darkGreen;
    cab.texto(210, 0, 45, 4, QStringLiteral("Preço > Concorrente")).chamado(QStringLiteral("QRLblLegendaVerde"));
    for (int k = 0; k < 4; ++k)
        cab.texto(0 + 65 * k, 7, 64, 4, QStringLiteral("Empresa %1: ").arg(QChar(char16_t(u'A' + k))))
            .chamado(QStringLiteral("QRLblEmpresa%1").arg(QChar(char16_t(u'A' + k))));
    // The name is optional: titles left without one, such as those of the four prices, are not
    // reached by preenche and stay visible in both modes.
    const auto titulo = [&](double x, double l, const QString& t, const QString& nome = {}) -> Elemento& {
        return cab.texto(x, 14, l, 4, t).negrito().chamado(nome);
    };
    titulo(0, 16, QStringLiteral("Código"));
    titulo(16, 70, QStringLiteral("Descrição"));
    titulo(86, 20, QStringLiteral("M. Teórica"), QStringLiteral("QRLblMargem"));
    titulo(106, 18, QStringLiteral("Markup"), QStringLiteral("QRLblMarkup"));
    titulo(124, 20, QStringLiteral("P. Varejo"), QStringLiteral("QRLblVarejo"));
    for (int k = 0; k < 4; ++k)
        titulo(146 + 22 * k, 21, QStringLiteral("Preço %1").arg(QChar(char16_t(u'A' + k))));
    titulo(236, 30, QStringLiteral("Alterar para"));
    cab.linha(0, 20, 267, 20);

    Grupo& g = QuickRep1.grupo(QStringLiteral("nmGrupo"));
    g.cabecalho(6).campo(0, 1, 120, 4, QStringLiteral("nmGrupo")).negrito();

    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 6);
    d.campo(0, 0, 16, 5, QStringLiteral("cdProduto"));
    d.campo(16, 0, 70, 5, QStringLiteral("nmProduto"));
    d.campo(86, 0, 18, 5, QStringLiteral("nrMargem")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBMargem"));
    d.campo(106, 0, 16, 5, QStringLiteral("nrMarkup_V")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBMarkup"));
    d.campo(124, 0, 20, 5, QStringLiteral("vlPreco")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBVarejo"));
    for (int k = 0; k < 4; ++k) {
        Elemento& e = d.campo(146 + 22 * k, 0, 20, 5, QString::fromLatin1(Precos[k])).comMascara(QStringLiteral("#,##0.00")).aDireita();
        e.chamado(QString::fromLatin1(Precos[k]));
        // Prices B to D print blank when they are 0, while a 0 from competitor A is printed. The
        // column name is captured by value because the function runs at printing time, long after
        // this loop's variables are gone.
        if (k > 0)
            e.aoImprimir = [coluna = QString::fromLatin1(Precos[k])](QString& texto, const Registro& r) {
                if (r.valor(coluna).toDouble() == 0)
                    texto.clear();
            };
    }
    // Column rules: the price fields start at 146, 168, 190 and 212 and are 20 wide, so each rule
    // falls in the gap before a price, and the last one at 235 opens the space for the new price.
    for (double x : {145.0, 167.0, 189.0, 211.0, 235.0})
        d.linha(x, 0, x, 6, 0.1);
    // Colours the retail price row by row. Black is assigned too, since the same element may still
    // hold the red or green of the row before.
    d.antesDeImprimir = [](Banda& b, const Registro& r) {
        std::array<double, 4> precos{};
        for (int k = 0; k < 4; ++k)
            precos[k] = r.valor(QString::fromLatin1(Precos[k])).toDouble();
        const zv::compras::CorVarejo c = zv::compras::corVarejo(r.valor(QStringLiteral("vlPreco")).toDouble(), precos);
        b.elemento(QStringLiteral("QRDBVarejo"))->cor = c == zv::compras::CorVarejo::Vermelho ? QColor(Qt::red)
                                                         : c == zv::compras::CorVarejo::Verde  ? QColor(Qt::darkGreen)
                                                                                                : QColor(Qt::black);
        return true;
    };
    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 8);
    s.texto(0, 2, 24, 5, QStringLiteral("Listados ->")).negrito();
    s.total(24, 2, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).negrito();
}

void TFormCampoCotPreco::preenche(int id, int modo)
{
    const zv::compras::TFolhaPesquisa f = zv::compras::folhaPesquisa(ConexaoAtual(), id);
    QRLblCotacao->texto = QStringLiteral("Cotação de preços número: ") + QString::number(id);
    for (int k = 0; k < 4; ++k) {
        // The pointer is used without a test, so the names built here have to stay equal to the
        // ones the constructor gives.
        Elemento* e = QuickRep1.elemento(QStringLiteral("QRLblEmpresa%1").arg(QChar(char16_t(u'A' + k))));
        e->texto = QStringLiteral("Empresa %1: ").arg(QChar(char16_t(u'A' + k))) + f.concorrentes[k];
    }
    QuickRep1.defineDados(Dados(f.colunas, f.linhas));
    // A mode other than 2 gives the collection sheet.
    const bool comparacao = modo == 2;
    QuickRep1.elemento(QStringLiteral("QRLblMargem"))->texto = comparacao ? QStringLiteral("Margem") : QStringLiteral("M. Teórica");
    // Visibility is set both ways, so the same report object can be filled again in the other
    // mode. Hiding PrecoA to PrecoD leaves their ruled columns empty for writing.
    for (const char* nome : {"QRLblMargem", "QRLblMarkup", "QRLblVarejo", "QRDBMargem", "QRDBMarkup", "QRDBVarejo", "PrecoA", "PrecoB",
                             "PrecoC", "PrecoD", "QRLblLegendaVermelho", "QRLblLegendaVerde",
                             "QRShapeVermelho", "QRShapeVerde"})
        QuickRep1.elemento(QString::fromLatin1(nome))->visivel = comparacao;
}

#include "moc_FormCampoCotPreco.cpp"
