/*
 * Builds and fills the A4 sheet of one customer quote. The constructor lays out the header, item
 * and summary bands and keeps pointers to the elements that change later; prepara then writes into
 * those elements and runs the query for the item rows. Values come from three places: the store
 * settings in ADOQryConfig, the screen values in TelaOrcamento and the rows in ADOQryRelDados.
 * prepara has to run before a preview, since until then the customer labels are blank and the
 * quote has not been read.
 */
#include "sales/relatorios/RelOrcamentoC.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/text/Utf8.h"
#include "platform/text/CpfCnpj.h"

#include <QDir>
#include <QImage>

using namespace zv::rel;
using zv::Currency;
using zv::u8;

namespace {

// The line total and its net value less the quote's discount, exact.
Currency totalLinha(const Registro& r)
{
    // Price times quantity, before the quote's discount: 12.50 × 3 gives 37.50. The item line
    // shows this amount, and the grand total takes nrDesconto off it afterwards.
    return Currency::deVariant(r.valor(QStringLiteral("vlPreco"))) * r.valor(QStringLiteral("NrQtd")).toDouble();
}

} // namespace

// The base form's QRB1 is reused as the page header; the item and summary bands are added here.
// Right-hand labels take their width from l and follow a change of margins, while the column
// positions are fixed numbers.
TFrmRelOrcamentoC::TFrmRelOrcamentoC(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelOrcamentoC"));
    setWindowTitle(u8("Impressão de Orçamento"));
    QRMdRel.definePapel(Papel::A4);
    QRMdRel.margens = QMarginsF(10, 8, 10, 10);
    QRMdRel.imprimeVazio = true;
    const double l = QRMdRel.larguraUtil();

    // Header: the base form's frame and company lines, the logo at the left.
    QRB1->altura = 47;
    QRShape1->visivel = false;
    QRSysData2->visivel = false;
    // Starts with a null image; prepara loads the picture. The box ends at 40, which is why the
    // company lines start at 42 when it is shown.
    QRImgLogo = &QRB1->imagem(0, 0, 40, 18, QImage(), true).chamado(QStringLiteral("QRImgLogo"));
    QrlCnpj = &QRB1->texto(42, 13, l - 100, 4.5, QString()).chamado(QStringLiteral("QrlCnpj"));
    QRLblTitulo->texto = u8("Orçamento");
    QRLblTitulo->ret = QRectF(l - 60, 8, 58, 6);
    const auto rot = [&](double x, double y, double w, const char* t, const char* nome = nullptr) {
        Elemento& e = QRB1->texto(x, y, w, 4.5, QString::fromUtf8(t));
        if (nome)
            e.chamado(QString::fromLatin1(nome));
        return &e;
    };
    rot(0, 19, 20, "Orçamento:")->negrito();
    QrlnrOrcamento = &QRB1->campo(20, 19, 25, 4.5, QStringLiteral("nrOrcamento")).negrito().chamado(QStringLiteral("QrlnrOrcamento"));
    rot(48, 19, 18, "Vendedor:");
    QrlVendedor = &QRB1->campo(66, 19, 60, 4.5, QStringLiteral("nmPessoa")).chamado(QStringLiteral("QrlVendedor"));
    // The salesperson's whole name wraps; the lines below move down.
    QRB1->quebraEmpurrando(*QrlVendedor);
    rot(128, 19, 16, "Emissão:");
    QRB1->sistema(144, 19, 40, 4.5, Sistema::DataHora).chamado(QStringLiteral("QRSysData3"));
    QRLblReimpressao = rot(0, 23.5, 24, "Reimpressão", "QRLblReimpressao");
    QRDBEmissao = &QRB1->campo(24, 23.5, 24, 4.5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"))
                       .chamado(QStringLiteral("QRDBEmissao"));
    // Both reprint elements start hidden and prepara leaves them so; a caller that wants the
    // reprint mark has to turn on the label and the date together.
    QRLblReimpressao->visivel = QRDBEmissao->visivel = false;
    rot(128, 23.5, 16, "Validade:");
    QrlValidade = rot(144, 23.5, l - 144, "", "QrlValidade");
    rot(0, 28, 20, "Cliente....:");
    QrlCliente = rot(20, 28, 106, "", "QrlCliente");
    rot(128, 28, 16, "Telefone:");
    QrlTelefone = rot(144, 28, l - 144, "", "QrlTelefone");
    rot(0, 32.5, 20, "Endereço:");
    QrlEndereco = rot(20, 32.5, 106, "", "QrlEndereco");
    rot(128, 32.5, 16, "Bairro:");
    QrlBairro = rot(144, 32.5, l - 144, "", "QrlBairro");
    rot(0, 37, 20, "Cidade...:");
    QrlCidade = rot(20, 37, 80, "", "QrlCidade");
    rot(128, 37, 16, "Cep...:");
    QrlCep = rot(144, 37, l - 144, "", "QrlCep");
    const double yc = 42;
    // Column titles share the top yc, and their x and width repeat those of the item fields in the
    // detail band, so a column has to be moved in both places.
    const auto col = [&](double x, double w, const char* t, bool direita = false) {
        Elemento& e = QRB1->texto(x, yc, w, 4.5, QString::fromUtf8(t)).negrito();
        if (direita)
            e.aDireita();
        return &e;
    };
    col(0, 16, "Código");
    col(16, 24, "Referência");
    col(40, 62, "Descrição");
    col(102, 10, "Und");
    col(112, 14, "Qtd", true);
    col(126, 26, "Preço Unitário", true);
    col(152, 22, "Total", true);
    // At this height these two titles would lie over the description and quantity titles. prepara
    // either hides them or moves them down to a row of their own.
    QRLblFornecedor = col(40, 70, "Fornecedor");
    QRLblFabricante = col(112, 70, "Fabricante");
    QRLblFornecedor->ret.moveTop(yc - 0.1);
    QRLblFabricante->ret.moveTop(yc - 0.1);
    QRB1->linha(0, 46.8, l, 46.8);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 9.5);
    QRBand1 = &d;
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0.5, 16, 4.5, QStringLiteral("cdProduto"));
    // The reference and the description wrap whole, the supplier's line moving down.
    d.quebraEmpurrando(d.campo(16, 0.5, 23.5, 4.5, QStringLiteral("dsReferencia")));
    d.quebraEmpurrando(d.campo(40, 0.5, 62, 4.5, QStringLiteral("nmProduto")));
    d.campo(102, 0.5, 10, 4.5, QStringLiteral("dsUnidade"));
    QREQtd = &d.campo(112, 0.5, 14, 4.5, QStringLiteral("NrQtd")).aDireita().chamado(QStringLiteral("QREQtd"));
    QREPreco = &d.campo(126, 0.5, 26, 4.5, QStringLiteral("vlPreco")).aDireita().chamado(QStringLiteral("QREPreco"));
    QRETotal = &d.calculado(152, 0.5, 22, 4.5, [](const Registro& r) { return QVariant(totalLinha(r).paraDouble()); })
                    .aDireita().chamado(QStringLiteral("QRETotal"));
    QRExpr4 = &d.campo(40, 5, 70, 4.5, QStringLiteral("Fornecedor")).chamado(QStringLiteral("QRExpr4"));
    QRExpr5 = &d.campo(112, 5, 70, 4.5, QStringLiteral("Fabricante")).chamado(QStringLiteral("QRExpr5"));
    // This rule has to stay the last element added to the detail band: prepara reaches it through
    // elementos.back() when the band height changes.
    d.linha(0, 9.3, l, 9.3);

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 52);
    const QString precos = zv::casas::mascaraPreco(false);
    QRBand2 = &s;
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.3, l, 0.3);
    s.texto(0, 1.5, 18, 4.5, QStringLiteral("Desconto:")).negrito();
    QREDesconto = &s.campo(18, 1.5, 20, 4.5, QStringLiteral("nrDesconto")).comMascara(QStringLiteral("0.00%"))
                       .chamado(QStringLiteral("QREDesconto"));
    s.texto(110, 1.5, 30, 4.5, QStringLiteral("SubTotal R$:")).negrito();
    // SubTotal is the sum of the lines as printed; Total takes the quote's discount off each printed line.
    QRESubTotal = &s.total(144, 1.5, 30, 4.5, Agregado::Soma, *QRETotal).emMoeda().aDireita().chamado(QStringLiteral("QRESubTotal"));
    s.texto(110, 6.5, 30, 4.5, QStringLiteral("Total R$:")).negrito();
    // The discount comes off line by line, on the amount already rounded to the price decimals,
    // and the results are added up. With two decimals and nrDesconto 10, a line of 37.50 adds
    // 33.75; a null discount reads as 0 and leaves the line whole.
    QRETotalG = &s.total(144, 6.5, 30, 4.5, Agregado::Soma, [](const Registro& r) {
                          const Currency t = Currency::arredondaCasas(totalLinha(r), zv::casas::preco());
                          return QVariant((t - t * (r.valor(QStringLiteral("nrDesconto")).toDouble() / 100.0)).paraDouble());
                      })
                     .emMoeda().aDireita().negrito().chamado(QStringLiteral("QRETotalG"));
    // The prices and totals at the price decimals (prepara sets them again for the print).
    for (Elemento* e : {QREPreco, QRETotal, QRESubTotal, QRETotalG})
        e->mascara = precos;
    s.texto(0, 7, 60, 4.5, QStringLiteral("Documento sem valor fiscal")).negrito();
    qrlPromocional = &s.texto(0, 12, l, 4.5, QString()).chamado(QStringLiteral("qrlPromocional"));
    QRLblPrevisao = &s.texto(0, 17, 90, 4.5, QString()).chamado(QStringLiteral("QRLblPrevisao"));
    QrLblFPagamento = &s.texto(92, 17, l - 92, 4.5, QString()).chamado(QStringLiteral("QrLblFPagamento"));
    QrlChave = &s.texto(0, 21.5, l, 4.5, QString()).chamado(QStringLiteral("QrlChave"));
    s.texto(0, 26, 22, 4.5, u8("Observação:")).negrito();
    // The observation (the terms the customer signs under) prints whole: a longer one grows the
    // band and moves the signature lines down.
    QRMemo1 = &s.texto(22, 26.5, l - 22, 12, QString()).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemo1"));
    s.quebraEmpurrando(*QRMemo1);
    s.linha(10, 46, 80, 46);
    s.linha(110, 46, 180, 46);
    s.texto(10, 46.5, 70, 4, QStringLiteral("Empresa")).centralizado();
    s.texto(110, 46.5, 70, 4, QStringLiteral("Cliente")).centralizado();
}

void TFrmRelOrcamentoC::posicionaEmpresa(bool comLogo)
{
    // 42 clears the logo box, which is 40 wide; without a logo the three company lines move back
    // to the left edge together.
    const double x = comLogo ? 42 : 2.6;
    for (Elemento* e : {QRLblEmpresa, QrlCnpj, QRLblPrograma})
        e->ret.moveLeft(x);
}

void TFrmRelOrcamentoC::prepara(const TelaOrcamento& tela)
{
    // Runs before the labels are filled, so the texts and masks set below are the ones that
    // remain.
    FormCreate();
    const QString precos = zv::casas::mascaraPreco(false);
    for (Elemento* e : {QREPreco, QRETotal, QRESubTotal, QRETotalG})
        e->mascara = precos;
    QREQtd->mascara = zv::casas::mascaraQtd(false);
    QRLblPrograma->texto = ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
    QrlValidade->texto = ADOQryConfig.valor(0, QStringLiteral("dsPrazoOrcamento")).toString();
    qrlPromocional->texto = ADOQryConfig.valor(0, QStringLiteral("dsMenPromocional")).toString();
    QrlCnpj->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(ADOQryConfig.valor(0, QStringLiteral("dsCgc")).toString())
                     + QStringLiteral("     I.E.: ")
                     + ADOQryConfig.valor(0, QStringLiteral("dsInscricao")).toString();

    // The logo only when asked for and found next to the program.
    QImage logo;
    // The file is looked up in the process's current directory. A missing or unreadable file
    // leaves a null QImage, which hides the logo and shifts the company lines left, just as when
    // the option is off.
    if (tela.logo)
        logo = QImage(QDir::current().filePath(QStringLiteral("logo_cupom.JPG")));
    QRImgLogo->imagem = logo;
    QRImgLogo->visivel = !logo.isNull();
    posicionaEmpresa(!logo.isNull());

    // Supplier and manufacturer on a second line of every item, when asked for.
    const bool fornecedor = tela.fornecedorFabricante;
    for (Elemento* e : {QRExpr4, QRExpr5, QRLblFornecedor, QRLblFabricante})
        e->visivel = fornecedor;
    QRBand1->altura = fornecedor ? 9.5 : 5.8;
    // Puts the closing rule 0.2 above the new band end: 9.3 of 9.5 with the supplier row, 5.6 of
    // 5.8 without it.
    QRBand1->elementos.back().ret = fornecedor ? QRectF(0, 9.3, QRMdRel.larguraUtil(), 0) : QRectF(0, 5.6, QRMdRel.larguraUtil(), 0);
    if (fornecedor) {
        // The supplier and manufacturer headings sit on a line of their own under the columns.
        QRB1->altura = 51.5;
        QRLblFornecedor->ret.moveTop(46.5);
        QRLblFabricante->ret.moveTop(46.5);
    }

    // The supplier (T.cdPessoa) and manufacturer (T.cdPessoa_1) come through left joins, so a
    // product lacking either still prints, with that name blank. The salesperson, items and
    // products are inner joins: a quote without items, or whose salesperson record is missing,
    // returns no rows, as does one whose dsFlag is not 'C'. cdIteLcto settles the order of items
    // with equal names.
    ADOQryRelDados.prepara(QStringLiteral(
        "SELECT P.nmPessoa, T.nmProduto, O.cdPessoa, O.nrOrcamento, O.cdCliente, I.cdProduto, O.dtEmissao, I.nrQtd AS NrQtd, "
        "I.vlPreco, O.nrDesconto, T.dsUnidade, T.dsReferencia, F.nmPessoa AS Fabricante, Q.nmPessoa AS Fornecedor "
        "FROM Orcamento O JOIN Pessoa P ON P.cdPessoa = O.cdPessoa JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "JOIN Produto T ON T.cdProduto = I.cdProduto LEFT JOIN Pessoa F ON F.cdPessoa = T.cdPessoa_1 "
        "LEFT JOIN Pessoa Q ON Q.cdPessoa = T.cdPessoa "
        "WHERE O.nrOrcamento = :LANCAMENTO AND O.dsFlag = 'C' ORDER BY zv_ordem(T.nmProduto), I.cdIteLcto"));
    ADOQryRelDados.param(QStringLiteral("LANCAMENTO"), tela.nrOrcamento).executa();

    QrlCliente->texto = tela.cdCliente + QStringLiteral(" - ") + tela.nmCliente;
    QrlEndereco->texto = tela.endereco;
    // QString::remove edits in place and tela is const, hence the copy. "12.345-678" prints as
    // "12345678".
    QString cep = tela.cep;
    QrlCep->texto = cep.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    QrlCidade->texto = tela.cidade;
    QrlBairro->texto = tela.bairro;
    QrlTelefone->texto = tela.telefone;
    QRLblPrevisao->texto = u8("Previsão de Entrega: ") + (tela.previsao.isValid() ? tela.previsao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    QRMemo1->texto = tela.observacao.join(QLatin1Char('\n'));
    QrLblFPagamento->texto = QStringLiteral("Forma de Pagamento: ") + tela.pagamento;
    QrlChave->texto = QStringLiteral("Chave: ") + tela.chave;
}

#include "moc_RelOrcamentoC.cpp"
