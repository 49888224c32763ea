/*
 * Lays out a one-page cash summary in two columns, credits on the left and debits on the right,
 * inside a single summary band. The constructor does the whole job: small lambdas add headings and
 * value lines, and each moves its column's vertical cursor down, so the order of the calls is the
 * order on paper. Values are looked up in the ResumoPeriodo by element name; totals are looked up
 * the same way and not added up here.
 */
#include "cash/resumos/RelResumoCaixa2.h"

#include "cash/resumos/Pontilhado.h"

using namespace zv::rel;

// Amounts are formatted into the labels during construction and resumo is not kept, so later
// changes to it do not reach the report.
TFrmResumoCaixa2::TFrmResumoCaixa2(const QDate& inicio, const QDate& fim, const zv::caixa::ResumoPeriodo& resumo,
                                   QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmResumoCaixa2"));
    setWindowTitle(QStringLiteral("Resumo do caixa"));
    const QString dia = QStringLiteral("dd/MM/yyyy");
    const QString titulo = QStringLiteral("Resumo do caixa no período de : ") + inicio.toString(dia) + QStringLiteral(" a ")
                           + fim.toString(dia);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    // No rows are loaded for this report; its content sits entirely in the summary band, which
    // must print without any detail.
    QRMdRel.imprimeVazio = true;

    const double l = QRMdRel.larguraUtil();
    // Two columns with a gap of 6 between them. With l = 190 each is 92 wide and the second starts
    // at 98.
    const double w = l / 2 - 3, h = 4.6;
    Banda& v = QRMdRel.banda(TipoBanda::Resumo, 10);
    v.nome = QStringLiteral("v");
    // One cursor per column, both starting below the rule at 7.5. They advance independently, so
    // the right column can be written after the left one is finished.
    double y[2] = {9, 9};
    const auto titulo1 = [&](int c, const QString& t) {
        v.texto(c * (w + 6), y[c], w, h + 0.4, t).negrito();
        y[c] += h + 0.6;
    };
    // A line: caption with a dotted leader, then the value label.
    const auto linha = [&](int c, const QString& rotulo, const char* nome, bool negrito = false) {
        const double x = c * (w + 6);
        // The leader is fitted to a measured width, so the font must have its final weight first;
        // bold text takes more room.
        QFont fonte = QRMdRel.fontePadrao;
        fonte.setBold(negrito);
        v.texto(x + 3, y[c], w * 0.66, h, zv::caixa::comPontilhado(rotulo, w * 0.66 - 2, fonte)).negrito(negrito);
        // The name is both the key of the amount in resumo and the element's name, so it cannot be
        // changed here alone.
        Elemento& e = v.texto(x + w * 0.66 + 3, y[c], w * 0.34 - 3, h, resumo.valor(QString::fromLatin1(nome)).formata(2, true))
                          .aDireita()
                          .negrito(negrito)
                          .chamado(QString::fromLatin1(nome));
        y[c] += h;
        return &e;
    };
    v.texto(0, 1, w, 6, QStringLiteral("CRÉDITOS")).negrito().tamanhoFonte(10);
    v.texto(w + 6, 1, w, 6, QStringLiteral("DÉBITOS")).negrito().tamanhoFonte(10);
    v.linha(0, 7.5, l, 7.5);

    // The heading is at 9, the lines at 14.2, 18.8 and 23.4, and the partial total at 28.0. The
    // extra 1 puts the next heading at 33.6.
    titulo1(0, QStringLiteral("1 - Vendas a Vista"));
    linha(0, QStringLiteral("Dinheiro"), "QRLDinheiro1");
    linha(0, QStringLiteral("Cheque a vista"), "QRLCH_VISTA1");
    linha(0, QStringLiteral("Depósito Bancário"), "Qrl_Dep1");
    linha(0, QStringLiteral("Total Parcial_1"), "QrlVistaTotal", true);
    y[0] += 1;
    titulo1(0, QStringLiteral("2 - Vendas a Prazo"));
    linha(0, QStringLiteral("Cheque a prazo"), "QRLCH_PRAZO2");
    linha(0, QStringLiteral("Cartão"), "QRL_CARTAO2");
    linha(0, QStringLiteral("Carteira"), "QRL_CARTEIRA2");
    linha(0, QStringLiteral("Créditos / Ticket"), "QRL_TIKET2");
    linha(0, QStringLiteral("Total Parcial _2"), "QrlVpTotal", true);
    y[0] += 1;
    linha(0, QStringLiteral("Total Vendido (1 + 2)"), "QRLTotalParcial", true);
    y[0] += 2;
    titulo1(0, QStringLiteral("3 - Recebimentos a Prazo"));
    linha(0, QStringLiteral("Dinheiro"), "QRL_DINHEIRO3");
    linha(0, QStringLiteral("Cheque a vista"), "QRL_CH_VISTA3");
    linha(0, QStringLiteral("Cheque a prazo"), "QRL_CH_PRAZO3");
    linha(0, QStringLiteral("Depósito Bancário"), "QRL_DEP3");
    linha(0, QStringLiteral("Depósito Bancário Cartões"), "QRL_DEP4");
    linha(0, QStringLiteral("Recebimento pago com cartão"), "QRL_REC_CARTAO");
    linha(0, QStringLiteral("Duplicata Banco"), "QRL_REC_DUPLBANCO");
    linha(0, QStringLiteral("Total Parcial_3"), "QrlrecTotal", true);
    y[0] += 2;
    // Receivables and stock are printed for information: the caption of the credit total below
    // names sections 1, 2 and 3.
    linha(0, QStringLiteral("4 - Contas a receber"), "QrlReceber", true);
    linha(0, QStringLiteral("5 - Estoque Preço Compra"), "QrlEstoque", true);
    y[0] += 2;
    linha(0, QStringLiteral("Total Créditos (1 + 2 + 3)"), "QrlTotGeral", true);
    y[0] += 3;
    linha(0, QStringLiteral("Total Pedidos Faturados:  R$"), "QrlTotPedidosFaturados");
    linha(0, QStringLiteral("Total Pedidos Recebidos: R$"), "QrlTotPedidosRecebidos");
    linha(0, QStringLiteral("Total: R$"), "QrlTotDiferenca", true);

    // Sections 4 and 5 have as many lines as 1 and 2, which keeps the headings level across the
    // columns. Adding a line on one side breaks that.
    titulo1(1, QStringLiteral("4 - Compra a Vista"));
    linha(1, QStringLiteral("Dinheiro"), "QRLCompraDinheiro");
    linha(1, QStringLiteral("Cheque a vista"), "QRLCompraCH_VISTA1");
    linha(1, QStringLiteral("Depósito Bancário"), "QRLCompraDep1");
    linha(1, QStringLiteral("Total Parcial_4"), "QRLCompraVistaTotal", true);
    y[1] += 1;
    titulo1(1, QStringLiteral("5 - Compra a Prazo"));
    linha(1, QStringLiteral("Cheque a prazo"), "QRLCompraCH_PRAZO2");
    linha(1, QStringLiteral("Cartão"), "QRLCompraCARTAO2");
    linha(1, QStringLiteral("Carteira"), "QRLCompraCARTEIRA2");
    linha(1, QStringLiteral("Créditos / Ticket"), "QRLCompraTIKET2");
    linha(1, QStringLiteral("Total Parcial _5"), "QRLCPTotal", true);
    y[1] += 1;
    linha(1, QStringLiteral("Total Comprado (4 + 5)"), "QRLCompraTotalParcial", true);
    y[1] += 2;
    titulo1(1, QStringLiteral("6 - Pagamentos"));
    linha(1, QStringLiteral("Dinheiro"), "QRL_DINHEIRO4");
    linha(1, QStringLiteral("Cheque"), "QRL_CH_VISTA4");
    linha(1, QStringLiteral("Crédito"), "QRL_TIKET4");
    linha(1, QStringLiteral("Depósito Bancário"), "QRL_DEPOSITO4");
    linha(1, QStringLiteral("Cartão da empresa"), "qrl_Pag_Cartao");
    linha(1, QStringLiteral("Total Parcial_6"), "QrlTotDeb", true);
    y[1] += 2;
    linha(1, QStringLiteral("7 - Contas a Pagar"), "QrlPagar", true);
    y[1] += 2;
    linha(1, QStringLiteral("Total Débitos (4 + 5 + 6)"), "QRLabel29", true);
    // Replaces the provisional height of 10. The left column ends at 146.0 and the right at 115.4,
    // so the band becomes 148.0 high.
    v.altura = std::max(y[0], y[1]) + 2;
}

#include "moc_RelResumoCaixa2.cpp"
