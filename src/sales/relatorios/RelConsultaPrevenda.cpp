/*
 * Lays out a grouped list of pre-sales and feeds it rows extended with two calculated columns. The
 * constructor builds the group header, the two-line detail band, the group footer and the summary,
 * binding them to columns by name. defineDados then copies the incoming rows, appends the web mark
 * and the payment text, and hands the copy to the report. agrupaPorCliente changes the key of the
 * group already built, so it has to run before the report is printed.
 */
#include "sales/relatorios/RelConsultaPrevenda.h"

#include "platform/text/Utf8.h"

using namespace zv::rel;

namespace zv::vendas {

namespace {

// Height of one printed line; the band heights and vertical positions derive from it, so a change
// here moves the whole layout together.
constexpr double kLinhaPrevenda = 4.5;

} // namespace

QString textoFormaPagamentoPrevenda(const QVariant& codigo)
{
    // The position in this list is the payment code, so entries must not be reordered: code 2
    // prints "Cartão à vista".
    static const char* const textos[] = {"À vista", "A prazo", "Cartão à vista", "Cartão parcelado", "Cheque pré",
                                         "Entrada + Prazo", "Entrada + Cartão", "Entrada + Cheque pré", "Cheque à vista",
                                         "Cartão débito", "Depósito em conta", "Boleto bancário"};
    bool ok = false;
    const int n = codigo.toString().trimmed().toInt(&ok);
    // The bound 12 is the length of the list above and must grow with it. A null, a blank, "-1" or
    // "12" gives an empty text instead of reading outside the array.
    return ok && n >= 0 && n < 12 ? u8(textos[n]) : QString();
}

QString TfrmRelConsultaPrevenda::Web(const QVariant& dsVendaWeb)
{
    // A null or non-numeric value converts to 0 and so leaves the column empty.
    return dsVendaWeb.toInt() != 0 ? QStringLiteral("Web") : QString();
}

QString TfrmRelConsultaPrevenda::formaPagamento(const QVariant& DsFormatacao, const QVariant& dsFpagamento)
{
    // The blank is added even when the code has no text, so an unknown code with "30 dias" prints
    // " 30 dias".
    return textoFormaPagamentoPrevenda(DsFormatacao) + QLatin1Char(' ') + dsFpagamento.toString();
}

TfrmRelConsultaPrevenda::TfrmRelConsultaPrevenda(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelConsultaPrevenda"));
    setWindowTitle(u8("Consulta de pré-vendas"));
    QuickRep1.titulo = u8("Consulta de pré-vendas");
    QRLabel8->texto = u8("Consulta de pré-vendas");
    QRLabel8->visivel = true;

    // By the salesman's code: two salesmen of one name stay apart (the rows come by name, then code).
    m_grupo = &QuickRep1.grupo(QStringLiteral("cdVendedor"));
    // The height is 2 × 4.5 + 3 = 12: the salesman's line at 0.5, the headings at 6 and the rule
    // at 11.5 all fit inside it.
    QRGroup1 = &m_grupo->cabecalho(2 * kLinhaPrevenda + 3);
    Banda& g = *QRGroup1;
    g.nome = QStringLiteral("QRGroup1");
    g.texto(0, 0.5, 22, kLinhaPrevenda, QStringLiteral("VENDEDOR:")).negrito();
    g.campo(22, 0.5, 120, kLinhaPrevenda, QStringLiteral("nomeVendedor")).negrito().chamado(QStringLiteral("QRDBTextVendedor"));
    const double y = kLinhaPrevenda + 1.5;
    g.texto(0, y, 20, kLinhaPrevenda, u8("Pré-vend/Orç")).negrito();
    g.texto(23, y, 18, kLinhaPrevenda, QStringLiteral("Data")).negrito();
    g.texto(42, y, 13, kLinhaPrevenda, u8("Código")).negrito();
    g.texto(56, y, 49, kLinhaPrevenda, QStringLiteral("Cliente")).negrito();
    g.texto(106, y, 18, kLinhaPrevenda, u8("N° Venda")).negrito();
    g.texto(125, y, 14, kLinhaPrevenda, QStringLiteral("Hora")).negrito();
    g.texto(140, y, 36, kLinhaPrevenda, QStringLiteral("Forma pagamento")).negrito();
    g.texto(176, y, 20, kLinhaPrevenda, QStringLiteral("Valor")).negrito().aDireita();
    g.linha(0, 2 * kLinhaPrevenda + 2.5, 196, 2 * kLinhaPrevenda + 2.5);

    QRBand2 = &QuickRep1.banda(TipoBanda::Detalhe, 2 * kLinhaPrevenda);
    Banda& d = *QRBand2;
    d.nome = QStringLiteral("QRBand2");
    QRExpr1 = &d.campo(0, 0, 20, kLinhaPrevenda, u8("Lançamento")).comMascara(QStringLiteral("0000000")).chamado(QStringLiteral("QRExpr1"));
    QreReferencia = &d.campo(23, 0, 18, kLinhaPrevenda, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QreReferencia"));
    d.campo(42, 0, 13, kLinhaPrevenda, QStringLiteral("cdPessoa"));
    // The customer's name and the means of payment wrap whole, the observation below them moving
    // down; the observation prints every line it has.
    d.quebraEmpurrando(d.campo(56, 0, 49, kLinhaPrevenda, QStringLiteral("Cliente")));
    d.campo(106, 0, 18, kLinhaPrevenda, QStringLiteral("dsLancamento_1"));
    d.campo(125, 0, 14, kLinhaPrevenda, QStringLiteral("hora")).comMascara(QStringLiteral("hh:nn"));
    d.quebraEmpurrando(d.campo(140, 0, 36, kLinhaPrevenda, QStringLiteral("formaPagamento")).chamado(QStringLiteral("QRDBTextForma")));
    d.campo(176, 0, 20, kLinhaPrevenda, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.texto(0, kLinhaPrevenda, 10, kLinhaPrevenda, QStringLiteral("Obs.:"));
    d.campo(10, kLinhaPrevenda, 186, kLinhaPrevenda, QStringLiteral("observacao")).chamado(QStringLiteral("QRDBTextObs")).comQuebra();

    QRBand3 = &m_grupo->rodape(kLinhaPrevenda + 1);
    QRBand3->nome = QStringLiteral("QRBand3");
    QRBand3->texto(140, 0.5, 30, kLinhaPrevenda, QStringLiteral("Total -->")).negrito();
    QRBand3->total(170, 0.5, 26, kLinhaPrevenda, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();

    QRBand4 = &QuickRep1.banda(TipoBanda::Resumo, 2 * kLinhaPrevenda);
    QRBand4->nome = QStringLiteral("QRBand4");
    QRBand4->texto(0, 1, 22, kLinhaPrevenda, QStringLiteral("Listados ->")).negrito();
    QRBand4->total(22, 1, 20, kLinhaPrevenda, Agregado::Contagem, u8("Lançamento"));
    QRBand4->texto(120, 1, 40, kLinhaPrevenda, QStringLiteral("Valor total -->")).negrito().aDireita();
    QRBand4->total(161, 1, 35, kLinhaPrevenda, Agregado::Soma, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
}

void TfrmRelConsultaPrevenda::defineDados(const Dados& dados)
{
    QStringList colunas = dados.colunas();
    // The names are appended in the same order in which the loop below appends their values; the
    // two must stay in step, since rows are filled by position.
    colunas << QStringLiteral("Web") << QStringLiteral("formaPagamento");
    Dados comCalculados(colunas);
    for (int i = 0; i < dados.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < dados.colunas().size(); ++c)
            linha << dados.valor(i, c);
        // A column the query did not bring yields a null, so the calculated texts fall back to
        // their empty forms.
        const auto valor = [&](const char* coluna) {
            return dados.coluna(QString::fromLatin1(coluna)) < 0 ? QVariant() : dados.valor(i, QString::fromLatin1(coluna));
        };
        linha << Web(valor("dsVendaWeb")) << formaPagamento(valor("DsFormatacao"), valor("dsFpagamento"));
        comCalculados.acrescenta(linha);
    }
    QuickRep1.defineDados(comCalculados);
}

void TfrmRelConsultaPrevenda::agrupaPorCliente()
{
    // Keyed by code and not by name, so two customers of one name keep separate totals. The footer
    // belongs to the same group and follows the new key.
    m_grupo->coluna = QStringLiteral("cdPessoa");
    QRExpr1->visivel = false;
    QreReferencia->visivel = false;
}

} // namespace zv::vendas

#include "moc_RelConsultaPrevenda.cpp"
