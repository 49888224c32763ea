/*
 * Builds a printed sales summary with one line per product group and takes the returns off the
 * sales to get a net value. The constructor lays out the bands, cells and totals, and installs a
 * hook that loads the returns into m_devolucoes before printing. The cell functions then look them
 * up row by row through devolucao and vendas. The calling screen has to execute ADOQryRelDados and
 * set the text of QrlPeriodo first; Preview then ties the query to the layout and shows it.
 */
#include "payables/comissao/FrrmRelSiteticoKeldor.h"

#include "frame/forms/TelaMdi.h"
#include "payables/comissao/DevolucoesComissao.h"
#include "payables/comissao/RegistroComissao.h"
#include "platform/report/Visualizador.h"

using namespace zv::rel;

TFormRelSiteticoKeldor::TFormRelSiteticoKeldor(QWidget* parent)
    : QWidget(parent)
    , ADOQryRelDados(TTelaMdi::db())
{
    setObjectName(QStringLiteral("FormRelSiteticoKeldor"));
    setWindowTitle(QStringLiteral("Relatorio Sintético Vendedor Grupo Keldor"));
    // Both dates are invalid QDates until this call receives them. The hook below reads them at
    // print time, so changing either one later also changes which returns are loaded.
    zv::pagar::periodoPaginaVendedor(DtInicial, DtFinal);
    QuickRep1.titulo = QStringLiteral("Resumo de saídas por vendedor");
    QuickRep1.definePapel(Papel::Carta);
    QuickRep1.imprimeVazio = true;
    QuickRep1.antesDeImprimir = [this] {
        Visualizador::maximizaTodos();
        m_devolucoes = zv::pagar::devolucoesPorVendedorGrupo(TTelaMdi::db(),
                                                             DtInicial, DtFinal);
    };
    // The last column runs from 170 to the right edge, so its width depends on the paper: a usable
    // width of 200 gives it 30. Paper of 170 or less would leave it no room.
    const double l = QuickRep1.larguraUtil();
    const QString mascara = QStringLiteral("#,##0.00");

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoPagina, 34);
    cab.nome = QStringLiteral("QRBand4");
    cab.retangulo(0, 0, l, 22, 0.3);
    cab.texto(2, 1.5, l - 70, 6.5, QStringLiteral("Nome da Empresa")).negrito().tamanhoFonte(12);
    cab.texto(2, 8, l - 70, 5, QStringLiteral("Vorn - v 2.4 ->"));
    cab.texto(2, 14, l - 4, 7, QString::fromUtf8("Resumo de saídas por vendedor")).negrito().tamanhoFonte(11).centralizado()
        .chamado(QStringLiteral("QRLabel1"));
    cab.texto(l - 62, 1.5, 30, 5, QString::fromUtf8("Página:")).aDireita();
    cab.sistema(l - 31, 1.5, 29, 5, Sistema::Pagina);
    cab.sistema(l - 62, 8, 60, 5, Sistema::DataHora).aDireita();
    QrlPeriodo = &cab.texto(0, 23, l, 5, QString()).negrito().chamado(QStringLiteral("QrlPeriodo"));
    const struct {
        const char* titulo;
        const char* letra;
        double x, largura;
    } cols[] = {{"Código", "", 0, 16},         {"Vendedor", "", 18, 50},          {"Grupo", "", 70, 40},
                {"R$ Valor Vendas", "A", 112, 27}, {"R$ Devoluções", "B", 141, 27}, {"Diferença", "A - B", 170, l - 170}};
    // The x limit of 100 separates text from money: columns at 0, 18 and 70 stay left aligned,
    // those at 112, 141 and 170 go right. A column with an empty letra gets no formula letter
    // above its title.
    for (const auto& c : cols) {
        Elemento& t = cab.texto(c.x, 28.5, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.x > 100)
            t.aDireita();
        if (*c.letra)
            cab.texto(c.x, 24, c.largura, 4.5, QString::fromLatin1(c.letra)).negrito().aDireita();
    }
    cab.linha(0, 33.5, l, 33.5);

    Grupo& g = QuickRep1.grupo(QStringLiteral("cdComissao"));
    Banda& gc = g.cabecalho(6);
    gc.nome = QStringLiteral("QRGroup1");
    gc.campo(0, 0.5, 16, 5, QStringLiteral("cdComissao")).negrito();
    gc.campo(18, 0.5, 80, 5, QStringLiteral("nmPessoa")).negrito();

    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(70, 0, 40, 5, QStringLiteral("nmgrupo"));
    det.campo(112, 0, 27, 5, QStringLiteral("vlvalor")).comMascara(mascara).aDireita().chamado(QStringLiteral("QRDBText4"));
    QrlDevol = &det.calculado(141, 0, 27, 5, [this](const Registro& r) { return QVariant(devolucao(r).paraDouble()); })
                    .comMascara(mascara).aDireita().chamado(QStringLiteral("QrlDevol"));
    // Net value of the row, subtracted as Currency and converted to double afterwards: sales of
    // 1000.00 with returns of 150.00 print 850.00.
    det.calculado(170, 0, l - 170, 5, [this](const Registro& r) { return QVariant((vendas(r) - devolucao(r)).paraDouble()); })
        .comMascara(mascara).aDireita().chamado(QStringLiteral("QrlLiquido"));

    // Shared by the salesperson footer and the final summary. They use the same devolucao and
    // vendas as the detail cells, so the totals add up the very figures printed on the rows.
    const auto devolucaoV = [this](const Registro& r) { return QVariant(devolucao(r).paraDouble()); };
    const auto liquidoV = [this](const Registro& r) { return QVariant((vendas(r) - devolucao(r)).paraDouble()); };
    Banda& rod = g.rodape(7);
    rod.nome = QStringLiteral("QRBand2");
    rod.linha(112, 0.5, l, 0.5);
    rod.total(112, 1, 27, 5, Agregado::Soma, QStringLiteral("vlvalor")).emMoeda().comMascara(mascara).aDireita().negrito();
    rod.total(141, 1, 27, 5, Agregado::Soma, devolucaoV).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QrlSubDevol"));
    rod.total(170, 1, l - 170, 5, Agregado::Soma, liquidoV).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QrlSubLiquido"));

    Banda& res = QuickRep1.banda(TipoBanda::Resumo, 8);
    res.nome = QStringLiteral("QRBand3");
    res.linha(0, 0.5, l, 0.5);
    res.total(112, 1.5, 27, 5, Agregado::Soma, QStringLiteral("vlvalor")).emMoeda().comMascara(mascara).aDireita().negrito();
    res.total(141, 1.5, 27, 5, Agregado::Soma, devolucaoV).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QrlTotDevol"));
    res.total(170, 1.5, l - 170, 5, Agregado::Soma, liquidoV).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QrlTotLiquido"));
}

zv::Currency TFormRelSiteticoKeldor::vendas(const Registro& r) const
{
    return zv::Currency::deVariant(r.valor(QStringLiteral("vlvalor")));
}

// The returns come from the hash by the pair (cdComissao, cdGrupo), and a pair without an entry
// yields a default Currency. The query must give one row per pair: a second row for the same pair
// would subtract the same returns again.
zv::Currency TFormRelSiteticoKeldor::devolucao(const Registro& r) const
{
    return m_devolucoes.value({r.valor(QStringLiteral("cdComissao")).toInt(), r.valor(QStringLiteral("cdGrupo")).toInt()});
}

bool TFormRelSiteticoKeldor::Preview()
{
    // Without an executed query no data is attached here, and the preview call still decides the
    // result.
    if (ADOQryRelDados.query().isActive()) {
        QuickRep1.defineDados(Dados::deConsulta(ADOQryRelDados));
    }
    return QuickRep1.visualiza(this);
}

#include "moc_FrrmRelSiteticoKeldor.cpp"
