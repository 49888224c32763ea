/*
 * Lays out the printed list of customers without purchases as three bands: a heading, a two-line
 * detail for each customer and a closing count. The constructor does all the work, binding each
 * detail cell to a data column by name. The caller then fills QRLabel13, hands the rows to QRMdRel
 * and calls Preview, so the row source has to deliver columns under the names bound here.
 */
#include "reports/sales/acompanhamento/relNaoCompraram.h"

using namespace zv::rel;

TFrmrelNaoCompraram::TFrmrelNaoCompraram(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmrelNaoCompraram"));
    setWindowTitle(QStringLiteral("Relatório de clientes que não compraram"));
    const double l = QRMdRel.larguraUtil();
    QRLblTitulo->texto = QStringLiteral("Relatório de clientes que não compraram");
    QRB1->altura = 42;
    // Starts empty and is kept in a member because the filter line is known only to the screen
    // that runs the report, which sets it before the preview.
    QRLabel13 = &QRB1->texto(2, 23, l - 4, 5, QString()).chamado(QStringLiteral("QRLabel13"));
    // Columns (mm): code, name (40 characters, in the lines' smaller size), phones, launch (12
    // characters), latest purchase, value.
    const double xNome = 14, xFone = 92, xLanc = 121, xData = 148, xValor = l - 22;
    const double y = 30;
    QRB1->texto(0, y, 14, 5, QStringLiteral("Codigo")).negrito();
    // Each width is the next column's start less its own, so the name gets 92 - 14 = 78 mm and the
    // phones 121 - 92 = 29 mm; moving one start also resizes the column before it.
    QRB1->texto(xNome, y, xFone - xNome, 5, QStringLiteral("Nome")).negrito();
    QRB1->texto(xFone, y, xLanc - xFone, 5, QStringLiteral("Telefone")).negrito();
    QRB1->texto(xLanc, y, xData - xLanc, 5, QStringLiteral("Lançamento")).negrito();
    QRB1->texto(xData, y, xValor - xData, 5, QStringLiteral("Última Compra")).negrito();
    QRB1->texto(xValor, y, l - xValor, 5, QStringLiteral("Valor")).negrito().aDireita();
    QRB1->texto(xNome, y + 5, 60, 5, QStringLiteral("Endereço")).negrito();
    QRB1->linha(0, 41.5, l, 41.5);

    // Ten millimetres hold two text lines of 5 mm, the address taking the second.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 10);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 5, QStringLiteral("cdPessoa")).chamado(QStringLiteral("QRDBcdPessoa"));
    // The customer's whole name, moving the address line down.
    d.quebraEmpurrando(d.campo(xNome, 0, xFone - xNome, 5, QStringLiteral("nmPessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRDBnmPessoa")));
    d.campo(xFone, 0, xLanc - xFone, 5, QStringLiteral("Telefones")).tamanhoFonte(7).chamado(QStringLiteral("QrlTelefone"));
    d.campo(xLanc, 0, xData - xLanc, 5, QStringLiteral("dsLancamento")).chamado(QStringLiteral("QRLabel7"));
    d.campo(xData, 0, xValor - xData, 5, QStringLiteral("dtUltCompra")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRLabel3"));
    d.campo(xValor, 0, l - xValor, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRLabel8"));
    d.campo(xNome, 5, l - xNome, 5, QStringLiteral("Endereco")).tamanhoFonte(7).chamado(QStringLiteral("QrlEndereco"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.total(25, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdPessoa")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
}

#include "moc_relNaoCompraram.cpp"
