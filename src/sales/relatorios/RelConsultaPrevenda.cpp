#include "sales/relatorios/RelConsultaPrevenda.h"

#include "platform/text/Utf8.h"

using namespace zv::rel;

namespace zv::vendas {

namespace {

constexpr double kL = 4.5;

} // namespace

QString textoFormaPagamentoPrevenda(const QVariant& codigo)
{
    static const char* const textos[] = {"À vista", "A prazo", "Cartão à vista", "Cartão parcelado", "Cheque pré",
                                         "Entrada + Prazo", "Entrada + Cartão", "Entrada + Cheque pré", "Cheque à vista",
                                         "Cartão débito", "Depósito em conta", "Boleto bancário"};
    bool ok = false;
    const int n = codigo.toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n < 12 ? u8(textos[n]) : QString();
}

QString TfrmRelConsultaPrevenda::Web(const QVariant& dsVendaWeb)
{
    return dsVendaWeb.toInt() != 0 ? QStringLiteral("Web") : QString();
}

QString TfrmRelConsultaPrevenda::formaPagamento(const QVariant& DsFormatacao, const QVariant& dsFpagamento)
{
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

    m_grupo = &QuickRep1.grupo(QStringLiteral("nomeVendedor"));
    QRGroup1 = &m_grupo->cabecalho(2 * kL + 3);
    Banda& g = *QRGroup1;
    g.nome = QStringLiteral("QRGroup1");
    g.texto(0, 0.5, 22, kL, QStringLiteral("VENDEDOR:")).negrito();
    g.campo(22, 0.5, 120, kL, QStringLiteral("nomeVendedor")).negrito().chamado(QStringLiteral("QRDBTextVendedor"));
    const double y = kL + 1.5;
    g.texto(0, y, 20, kL, u8("Pré-vend/Orç")).negrito();
    g.texto(23, y, 18, kL, QStringLiteral("Data")).negrito();
    g.texto(42, y, 13, kL, u8("Código")).negrito();
    g.texto(56, y, 49, kL, QStringLiteral("Cliente")).negrito();
    g.texto(106, y, 18, kL, u8("N° Venda")).negrito();
    g.texto(125, y, 14, kL, QStringLiteral("Hora")).negrito();
    g.texto(140, y, 36, kL, QStringLiteral("Forma pagamento")).negrito();
    g.texto(176, y, 20, kL, QStringLiteral("Valor")).negrito().aDireita();
    g.linha(0, 2 * kL + 2.5, 196, 2 * kL + 2.5);

    QRBand2 = &QuickRep1.banda(TipoBanda::Detalhe, 2 * kL);
    Banda& d = *QRBand2;
    d.nome = QStringLiteral("QRBand2");
    QRExpr1 = &d.campo(0, 0, 20, kL, u8("Lançamento")).comMascara(QStringLiteral("0000000")).chamado(QStringLiteral("QRExpr1"));
    QreReferencia = &d.campo(23, 0, 18, kL, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QreReferencia"));
    d.campo(42, 0, 13, kL, QStringLiteral("cdPessoa"));
    d.campo(56, 0, 49, kL, QStringLiteral("Cliente"));
    d.campo(106, 0, 18, kL, QStringLiteral("dsLancamento_1"));
    d.campo(125, 0, 14, kL, QStringLiteral("hora")).comMascara(QStringLiteral("hh:nn"));
    d.campo(140, 0, 36, kL, QStringLiteral("formaPagamento")).chamado(QStringLiteral("QRDBTextForma"));
    d.campo(176, 0, 20, kL, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.texto(0, kL, 10, kL, QStringLiteral("Obs.:"));
    d.campo(10, kL, 186, kL, QStringLiteral("observacao")).chamado(QStringLiteral("QRDBTextObs"));

    QRBand3 = &m_grupo->rodape(kL + 1);
    QRBand3->nome = QStringLiteral("QRBand3");
    QRBand3->texto(140, 0.5, 30, kL, QStringLiteral("Total -->")).negrito();
    QRBand3->total(170, 0.5, 26, kL, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();

    QRBand4 = &QuickRep1.banda(TipoBanda::Resumo, 2 * kL);
    QRBand4->nome = QStringLiteral("QRBand4");
    QRBand4->texto(0, 1, 22, kL, QStringLiteral("Listados ->")).negrito();
    QRBand4->total(22, 1, 20, kL, Agregado::Contagem, u8("Lançamento"));
    QRBand4->texto(120, 1, 40, kL, QStringLiteral("Valor total -->")).negrito().aDireita();
    QRBand4->total(161, 1, 35, kL, Agregado::Soma, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
}

void TfrmRelConsultaPrevenda::defineDados(const Dados& dados)
{
    QStringList colunas = dados.colunas();
    colunas << QStringLiteral("Web") << QStringLiteral("formaPagamento");
    Dados comCalculados(colunas);
    for (int i = 0; i < dados.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < dados.colunas().size(); ++c)
            linha << dados.valor(i, c);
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
    m_grupo->coluna = QStringLiteral("Cliente");
    QRExpr1->visivel = false;
    QreReferencia->visivel = false;
}

} // namespace zv::vendas

#include "moc_RelConsultaPrevenda.cpp"
