/*
 * Lays out the order page as three bands (title, one line per item, summary) and keeps pointers to
 * the elements whose text changes later. The constructor builds the whole page with placeholder
 * texts; the caller then rewrites labels and supplies the rows. At print time two hooks fill in
 * the rest: one copies the company address and the promotional message from the configuration, the
 * other reads the launch's amounts from a data row and turns them into the adjustment and total
 * through resumoRelPedido. Whatever a caller put in the labels those hooks write is replaced.
 */
#include "sales/relatorios/RelPedido.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

namespace zv::vendas {

namespace {

constexpr double kLp = 4.5;

} // namespace

ResumoRelPedido resumoRelPedido(zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency vlAcrescimo)
{
    // Starting point for a launch with neither surcharge nor discount: the adjustment reads zero
    // and the total is the plain value.
    ResumoRelPedido r{QStringLiteral("0,00"), vlValor.formata(2)};
    if (!vlAcrescimo.ehZero()) {
        r.acreDesc = vlAcrescimo.formata(2);
        r.totalG = (vlValor + vlAcrescimo).formata(2);
    }
    // This runs second and starts again from vlValor, so it replaces both texts instead of
    // combining them. With value 100, surcharge 5 and discount 10, the adjustment is 10 and the
    // total 90, not 95.
    if (!vlDesconto.ehZero()) {
        r.acreDesc = vlDesconto.formata(2);
        r.totalG = (vlValor - vlDesconto).formata(2);
    }
    return r;
}

TFrmRelPedido::TFrmRelPedido(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPedido"));
    setWindowTitle(QStringLiteral("Pedido"));
    QRMdRel.titulo = QStringLiteral("Pedido");
    QRLblTitulo->texto = QStringLiteral("Pedido");
    const double l = QRMdRel.larguraUtil();

    QRBandTitulo = &QRMdRel.banda(TipoBanda::Titulo, 38);
    Banda& t = *QRBandTitulo;
    t.nome = QStringLiteral("QRBandTitulo");
    // Returns the element's address so that a member can keep it; the chained calls, such as
    // negrito, work on that same element.
    const auto rotulo = [&t](double x, double y, double w, const char* texto, const char* nome) {
        return &t.texto(x, y, w, kLp, QString::fromUtf8(texto)).chamado(QString::fromLatin1(nome));
    };
    t.texto(0, 0, 22, kLp, QString::fromUtf8("Orçamento:")).negrito();
    QrlnrOrcamento = &rotulo(22, 0, 30, "000000", "QrlnrOrcamento")->negrito();
    QrlVendedor = rotulo(55, 0, 80, "", "QrlVendedor");
    QrlReimpressao = &rotulo(140, 0, 40, "Reimpressão", "QrlReimpressao")->negrito();
    // Hidden by default; it appears when a caller turns `visivel` on for a reprint.
    QrlReimpressao->visivel = false;
    QrlCliente = rotulo(0, 5, 120, "Cliente.....:", "QrlCliente");
    QrlEndereco = rotulo(0, 10, 100, "Endereço:", "QrlEndereco");
    QrlComplemento = rotulo(102, 10, 60, "Complemento:", "QrlComplemento");
    QrlBairro = rotulo(0, 15, 70, "Bairro:", "QrlBairro");
    QrlCidade = rotulo(72, 15, 60, "Cidade:", "QrlCidade");
    QrlCep = rotulo(134, 15, 40, "Cep....:", "QrlCep");
    QrlTelefone = rotulo(0, 20, 70, "Telefone:", "QrlTelefone");
    QrlCPF = rotulo(72, 20, 60, "CPF/CGC..:", "QrlCPF");
    QrlRG = rotulo(134, 20, 60, "RG/Insc:", "QrlRG");
    t.texto(0, 25, 16, kLp, QString::fromUtf8("Emissão:"));
    t.sistema(16, 25, 40, kLp, Sistema::DataHora).chamado(QStringLiteral("QRSysDataEmissao"));
    t.linha(0, 31, l, 31);
    // The headings are placed by hand and must keep the x and width of the detail fields below.
    // Quantity, for instance, is 134 with width 16.5 in both bands, ending at 150.5, just before
    // the unit price at 151.
    const auto coluna = [&t](double x, double w, const char* texto, bool direita = false) {
        Elemento& e = t.texto(x, 32, w, kLp, QString::fromUtf8(texto)).negrito();
        if (direita)
            e.aDireita();
    };
    coluna(0, 14, "Código");
    coluna(15, 28, "Código Barras");
    coluna(44, 22, "Referencia");
    coluna(67, 55, "Descrição");
    coluna(123, 10, "Und");
    coluna(134, 16.5, "Qtd", true);
    coluna(151, 25, "Preço Unitário", true);
    coluna(177, l - 177, "Total", true);

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, kLp);
    Banda& d = *QRBand1;
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, kLp, QStringLiteral("cdProduto"));
    d.campo(15, 0, 28, kLp, QStringLiteral("cdFabricante"));
    // The reference and the description wrap whole; the unit has room for its six letters and the
    // quantity, a size smaller, for its largest figure.
    d.campo(44, 0, 22, kLp, QStringLiteral("dsReferencia")).comQuebra();
    d.campo(67, 0, 55, kLp, QStringLiteral("nmProduto")).comQuebra();
    d.campo(123, 0, 10, kLp, QStringLiteral("dsUnidade"));
    d.campo(134, 0, 16.5, kLp, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita().tamanhoFonte(7);
    d.campo(151, 0, 25, kLp, QStringLiteral("vlUnitario")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    // The total is not a column of the rows: it is worked out for each record from the raw
    // quantity and price, and the mask formats the product afterwards. A price of 1.335 and a
    // quantity of 3 hand 4.005 to the mask, not three times the printed price. A null in either
    // column counts as 0.
    d.calculado(177, 0, l - 177, kLp, [](const Registro& r) {
         return QVariant(r.valor(QStringLiteral("nrQtd")).toDouble() * r.valor(QStringLiteral("vlUnitario")).toDouble());
     }).comMascara(QStringLiteral("#,##0.00")).aDireita();

    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 72);
    Banda& s = *QRBand2;
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    // Writes a fixed caption and returns just the amount beside it, which begins at x + wr. For
    // the discount that is 120 + 30 = 150, the same x as the subtotal field, so the amounts line
    // up on the right.
    const auto par = [&s](double x, double y, double wr, double wv, const char* r, const char* nome) {
        s.texto(x, y, wr, kLp, QString::fromUtf8(r));
        return &s.texto(x + wr, y, wv, kLp, QStringLiteral("0,00")).aDireita().chamado(QString::fromLatin1(nome));
    };
    s.texto(0, 1, 16, kLp, QStringLiteral("Listados:"));
    s.total(16, 1, 14, kLp, Agregado::Contagem, QStringLiteral("cdProduto")).chamado(QStringLiteral("QRExprListados"));
    s.texto(120, 1, 30, kLp, QStringLiteral("SubTotal R$:"));
    s.campo(150, 1, l - 150, kLp, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBTextSubTotal"));
    QrlAcreDesc = par(120, 6, 30, l - 150, "Desconto R$:", "QrlAcreDesc");
    QrlTotalG = &par(120, 11, 30, l - 150, "Total R$:", "QrlTotalG")->negrito();
    // No code here computes the payment amounts; they print "0,00" unless the caller rewrites
    // them.
    QrlDinheiro = par(0, 6, 24, 20, "Dinheiro R$:", "QrlDinheiro");
    QrlChequeV = par(0, 11, 24, 20, "Cheque R$:", "QrlChequeV");
    QrlChequeP = par(0, 16, 24, 20, "Cheque pré R$:", "QrlChequeP");
    QrlCartao = par(50, 6, 20, 20, "Cartão R$:", "QrlCartao");
    QrlTroco = par(50, 11, 20, 20, "Troco R$:", "QrlTroco");
    QrlChave = &s.texto(50, 16, 100, kLp, {}).chamado(QStringLiteral("QrlChave"));
    for (int bloco = 0; bloco < 3; ++bloco) {
        const double x = bloco * 65.0;
        s.texto(x, 22, 25, kLp, QStringLiteral("Documento")).negrito();
        s.texto(x + 26, 22, 20, kLp, QStringLiteral("Vencimento")).negrito();
        s.texto(x + 46, 22, 17, kLp, QStringLiteral("Valor R$")).negrito().aDireita();
        for (int linha = 0; linha < 4; ++linha) {
            // Slots run down each block before moving right: block 2, row 1 gives i = 9, named
            // with suffix 10, at x = 130 and y = 30.5. The two loops yield indexes 0 to 11,
            // exactly the size of the three arrays, so bounds and arrays must change together.
            const int i = bloco * 4 + linha;
            const double y = 26.5 + linha * 4;
            const QString n = QString::number(i + 1);
            QrLblDocumento[i] = &s.texto(x, y, 25, 4, {}).chamado(QStringLiteral("QrLblDocumento") + n);
            QrLblVencto[i] = &s.texto(x + 26, y, 20, 4, {}).chamado(QStringLiteral("QrLblVencto") + n);
            QrLblValor[i] = &s.texto(x + 46, y, 17, 4, {}).aDireita().chamado(QStringLiteral("QrLblValor") + n);
        }
    }
    s.texto(0, 44, 20, kLp, QString::fromUtf8("Observação:"));
    QrlObservacao = &s.texto(20, 44, l - 20, kLp, {}).chamado(QStringLiteral("QrlObservacao"));
    QrlPromocional = &s.texto(0, 50, l, kLp, {}).chamado(QStringLiteral("QrlPromocional"));
    s.texto(0, 58, 26, kLp, QStringLiteral("Ass. do Cliente:"));
    s.texto(26, 58, 90, kLp, QString(40, QLatin1Char('_')));
    s.texto(0, 65, l, kLp, QStringLiteral("**  Documento sem valor fiscal  **")).centralizado().negrito();
    // The amounts are read when the summary is about to print because the rows do not exist yet
    // while the constructor runs.
    s.antesDeImprimir = [this](Banda&, const Registro& r) {
        QRBand2BeforePrint(r);
        return true;
    };
}

void TFrmRelPedido::QRMdRelBeforePrint()
{
    QRLblPrograma->texto = ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
    QrlPromocional->texto = ADOQryConfig.valor(0, QStringLiteral("dsMenPromocional")).toString();
}

void TFrmRelPedido::QRBand2BeforePrint(const Registro& r)
{
    // The summary reads the last row; without rows every value is zero.
    const Dados* d = r.dados();
    // A column absent from the rows also counts as zero, so a caller may leave out the discount or
    // the surcharge.
    const auto moeda = [&](const char* coluna) {
        if (!d || d->vazio() || d->coluna(QString::fromLatin1(coluna)) < 0)
            return zv::Currency();
        // An invalid record falls back to the last row: with five rows, that is row 4.
        return zv::Currency::deVariant(d->valor(r.valido() ? r.linha() : d->quantidade() - 1, QString::fromLatin1(coluna)));
    };
    const ResumoRelPedido res = resumoRelPedido(moeda("vlValor"), moeda("vlDesconto"), moeda("vlAcrescimo"));
    QrlAcreDesc->texto = res.acreDesc;
    QrlTotalG->texto = res.totalG;
}

} // namespace zv::vendas

#include "moc_RelPedido.cpp"
