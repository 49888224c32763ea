/*
 * Builds, fills and prints the order report, on a half sheet unless told otherwise. The
 * constructor lays out the title, item and summary bands first, then writes the company data and
 * number masks through the pointers that layout stored. Rows must arrive through abreItens or
 * defineDados, and the customer and payment labels from the caller, before printing or previewing.
 * At print time antesDeImprimir settles the barcode and the net price mask, and the summary hook
 * walks the rows again to compute the totals. The price decimals in m_casasPreco are shared by
 * masks, line totals and summary, which keeps them consistent.
 */
#include "sales/relatorios/RelPedidos.h"

#include "domain/documentos/OrdemItem.h"
#include "frame/forms/MdRel.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Configuracao.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/text/Utf8.h"
#include "sales/relatorios/TotaisPedido.h"
#include "platform/report/FonteRelatorio.h"

using namespace zv::rel;

namespace zv::vendas {

namespace {

constexpr double kLinhaPedido = 4.0;     // mm per text line
// Follows from the paper and margins set in the constructor: 210 − 8 − 8 = 194. A change to either
// needs a change here and in the column positions.
constexpr double kLarguraPedido = 194.0; // between the margins

// Reads a launch-level amount from the first row, which is enough because abreItens repeats the
// launch's columns on each item. Without rows, or without that column, the amount is zero.
zv::Currency moedaDaLinha(const Dados& d, const char* coluna)
{
    return d.vazio() || d.coluna(QString::fromLatin1(coluna)) < 0 ? zv::Currency()
                                                                   : zv::Currency::deVariant(d.valor(0, QString::fromLatin1(coluna)));
}

} // namespace

// Holds the action that Print runs. It is one static object returned by reference, so assigning to
// it changes printing for all instances in the process, until it is assigned again. The default
// sends the report to the printer through QrMdRel.
TfrmRelPedidos::Impressao& TfrmRelPedidos::impressao()
{
    static Impressao f = [](TfrmRelPedidos& r, QWidget* pai) { return r.QrMdRel.imprime(pai); };
    return f;
}

TfrmRelPedidos::TfrmRelPedidos(const QSqlDatabase& db) : m_db(db)
{
    QrMdRel.titulo = u8("Pedido");
    QrMdRel.margens = QMarginsF(8, 6, 8, 6);
    // An order without items still produces a sheet, so the code that reads the rows at print time
    // has to cope with none.
    QrMdRel.imprimeVazio = true;
    QrMdRel.fontePadrao = zv::rel::fonteRelatorio(7);
    defineMeiaFolha(true);
    // These three calls must come before the assignments further down, which go through element
    // pointers that are set only here.
    montaTitulo();
    montaItens();
    montaResumo();
    // The callback holds `this`, as do those of the total field and the summary, so the object has
    // to stay at the same address while its report is in use.
    QrMdRel.antesDeImprimir = [this] { antesDeImprimir(); };

    // FormCreate.
    RLI_logo->imagem = TformMDRel3::CarregaLogo();
    const auto config = ConfiguracaoLoja().atual(db);
    QRLblEmpresa->texto = config->texto(QStringLiteral("nmEmpresa"));
    QRLblPrograma->texto = config->texto(QStringLiteral("dsEndereco"));
    qrlPromocional->texto = config->texto(QStringLiteral("dsMenPromocional"));
    // Read after the layout is built, yet the line total still uses it: its callback looks at the
    // member when a row prints, not when the field is created.
    m_casasPreco = zv::casas::preco();
    QreQtd->mascara = zv::casas::mascaraQtd(false);
    QrePreco->mascara = TNEGLoja::displayFormat(m_casasPreco);
    // Provisional: antesDeImprimir sets this mask again once the launch's discount is known.
    RLDBResult2->mascara = TNEGLoja::displayFormat(m_casasPreco);
}

TfrmRelPedidos::~TfrmRelPedidos() = default;

// Changes just the sheet height; the bands keep their positions and sizes. The constructor picks
// the half sheet, so a caller wanting 297 mm calls this afterwards.
void TfrmRelPedidos::defineMeiaFolha(bool meiaFolha) { QrMdRel.definePapel(QSizeF(210, meiaFolha ? 140 : 297)); }

void TfrmRelPedidos::montaTitulo()
{
    Banda& b = QrMdRel.banda(TipoBanda::Titulo, 47);
    matedate = &b;
    b.nome = QStringLiteral("matedate");
    RLI_logo = &b.imagem(0, 0, 26, 14, QImage(), true).chamado(QStringLiteral("RLI_logo"));
    QRLblEmpresa = &b.texto(28, 0, 108, 5, {}).chamado(QStringLiteral("QRLblEmpresa")).negrito().tamanhoFonte(10);
    QRLblPrograma = &b.texto(28, 5, 108, 4, {}).chamado(QStringLiteral("QRLblPrograma"));
    QRLblTitulo = &b.texto(28, 9.5, 108, 5, u8("Pedido")).chamado(QStringLiteral("QRLblTitulo")).negrito().tamanhoFonte(11);
    // Created without content, because the order number is not known yet; antesDeImprimir fills it
    // in. Code set B covers the printable ASCII characters, letters included.
    RLBarcode = &b.codigoBarras(140, 0, 54, 10, TipoBarras::Code128B).chamado(QStringLiteral("RLBarcode"));
    b.texto(140, 11, 14, kLinhaPedido, u8("Página:"));
    b.sistema(154, 11, 20, kLinhaPedido, Sistema::Pagina).chamado(QStringLiteral("RLSystemInfo1"));

    const auto rotulo = [&b](double x, double y, double l, const char* texto, const char* nome) {
        return &b.texto(x, y, l, kLinhaPedido, QString::fromUtf8(texto)).chamado(QString::fromLatin1(nome));
    };
    b.texto(0, 16, 18, kLinhaPedido, u8("Cliente.....:"));
    // The caption is a separate text, so QrlCliente takes the value alone. QrlEndereco and the
    // others created with a caption carry it in their own text, and whoever rewrites them must
    // include it again.
    QrlCliente = rotulo(18, 16, 107, "", "QrlCliente");
    b.texto(130, 16, 16, kLinhaPedido, u8("Número:"));
    QrlnrOrcamento = &rotulo(146, 16, 48, "000000", "QrlnrOrcamento")->negrito().tamanhoFonte(9);
    QrlEndereco = rotulo(0, 20, 90, "Endereço:", "QrlEndereco");
    QrlNr = rotulo(92, 20, 36, "Nº......:", "QrlNr");
    QrlVendedor = rotulo(130, 20, 64, "", "QrlVendedor");
    QrlComplemento = rotulo(0, 24, 90, "Complemento:", "QrlComplemento");
    QrlCep = rotulo(92, 24, 36, "Cep....:", "QrlCep");
    b.texto(130, 24, 16, kLinhaPedido, u8("Emissão:"));
    qrlblEmissao = rotulo(146, 24, 48, "", "qrlblEmissao");
    QrlBairro = rotulo(0, 28, 90, "Bairro:", "QrlBairro");
    QrlCidade = rotulo(92, 28, 36, "Cidade:", "QrlCidade");
    qrlTipoCobranca = rotulo(130, 28, 64, "Cobrança:", "qrlTipoCobranca");
    QrlTelefone = rotulo(0, 32, 60, "Telefone:", "QrlTelefone");
    QrlCPF = rotulo(62, 32, 66, "CPF/CGC..:", "QrlCPF");
    QrlRG = rotulo(130, 32, 64, "RG/Insc:", "QrlRG");
    QrlReimpressao = &rotulo(0, 36, 30, "Reimpressao", "QrlReimpressao")->negrito();
    qrlblReimpressao = rotulo(32, 36, 20, "Reimpressão:", "qrlblReimpressao");
    qrsysHora = &b.sistema(52, 36, 30, kLinhaPedido, Sistema::DataHora).chamado(QStringLiteral("qrsysHora"));
    QrlApelido = rotulo(90, 36, 104, "Apelido:", "QrlApelido");
    // Left out of the print until a caller turns them on. The system field needs this as much as
    // its caption, or the date and time would print alone.
    for (Elemento* e : {QrlReimpressao, qrlblReimpressao, qrsysHora, QrlApelido})
        e->visivel = false;
    b.linha(0, 41, kLarguraPedido, 41);
    // Each heading repeats the x and width of its field in montaItens. Description is the
    // exception: its 54.5 mm span both the product name (56 to 96) and the batch (96.5 to 110.5),
    // which has no heading of its own.
    const auto coluna = [&b](double x, double l, const char* texto, bool direita = false) {
        Elemento& e = b.texto(x, 42, l, kLinhaPedido, QString::fromUtf8(texto)).negrito();
        if (direita)
            e.aDireita();
    };
    coluna(0, 13.5, "Código");
    coluna(14, 21, "Código Barras");
    coluna(35.5, 20, "Referência");
    coluna(56, 54.5, "Descrição");
    coluna(111, 8.5, "Und");
    coluna(120, 16, "Quantd", true);
    coluna(136.5, 18, "Preço Bruto", true);
    coluna(155, 18, "Preço Liq", true);
    coluna(173.5, 20.5, "Total Líq", true);
    b.linha(0, 46.5, kLarguraPedido, 46.5);
}

void TfrmRelPedidos::montaItens()
{
    Banda& b = QrMdRel.banda(TipoBanda::Detalhe, kLinhaPedido);
    RLBand2 = &b;
    b.nome = QStringLiteral("RLBand2");
    // The reference and the description wrap whole; codes, batch, quantity and amounts have the
    // room of their largest figures.
    b.campo(0, 0, 13.5, kLinhaPedido, QStringLiteral("cdProduto"));
    b.campo(14, 0, 21, kLinhaPedido, QStringLiteral("cdFabricante"));
    b.campo(35.5, 0, 20, kLinhaPedido, QStringLiteral("dsReferencia")).comQuebra();
    b.campo(56, 0, 40, kLinhaPedido, QStringLiteral("nmProduto")).comQuebra();
    b.campo(96.5, 0, 14, kLinhaPedido, QStringLiteral("nrLote"));
    b.campo(111, 0, 8.5, kLinhaPedido, QStringLiteral("dsUnidade"));
    // The masks of quantity and prices are not set here; the constructor applies them after
    // reading the configured decimals.
    QreQtd = &b.campo(120, 0, 16, kLinhaPedido, QStringLiteral("nrQtd")).chamado(QStringLiteral("QreQtd")).aDireita();
    QrePreco = &b.campo(136.5, 0, 18, kLinhaPedido, QStringLiteral("vlUnitario_Bruto")).chamado(QStringLiteral("QrePreco")).aDireita();
    RLDBResult2 = &b.campo(155, 0, 18, kLinhaPedido, QStringLiteral("vlUnitario")).chamado(QStringLiteral("RLDBResult2")).aDireita();
    // QreTotalBeforePrint: nrQtd × vlUnitario rounded to the price decimals, written with two.
    QreTotal = &b.calculado(173.5, 0, 20.5, kLinhaPedido, [this](const Registro& r) {
                     return QVariant(relatorios::textoTotalLinha(r.valor(QStringLiteral("nrQtd")).toDouble(),
                                                                 r.valor(QStringLiteral("vlUnitario")).toDouble(), m_casasPreco));
                 })
                    .chamado(QStringLiteral("QreTotal"))
                    .aDireita();
}

void TfrmRelPedidos::montaResumo()
{
    Banda& b = QrMdRel.banda(TipoBanda::Resumo, 49);
    RLBand3 = &b;
    b.nome = QStringLiteral("RLBand3");
    b.linha(0, 0.5, kLarguraPedido, 0.5);
    // Places a caption and returns the amount next to it, so the caption cannot be reached later.
    // Captions that change at run time, QRLD and QRLabel14, are therefore created by hand.
    const auto par = [&b](double x, double y, double lr, double lv, const char* rotulo, const char* nome,
                          const char* valor = "0,00") {
        b.texto(x, y, lr, kLinhaPedido, QString::fromUtf8(rotulo));
        return &b.texto(x + lr, y, lv, kLinhaPedido, QString::fromUtf8(valor)).chamado(QString::fromLatin1(nome)).aDireita();
    };
    b.texto(0, 1, 16, kLinhaPedido, QStringLiteral("Listados ->"));
    RlListados = &b.texto(16, 1, 10, kLinhaPedido, QStringLiteral("0")).chamado(QStringLiteral("RlListados"));
    lblSubTotal = par(30, 1, 18, 18, "SubTotal R$:", "lblSubTotal");
    QRLD = &b.texto(70, 1, 18, kLinhaPedido, u8("Desconto R$:")).chamado(QStringLiteral("QRLD"));
    QrlAcreDesc = &b.texto(88, 1, 16, kLinhaPedido, u8("0,00")).chamado(QStringLiteral("QrlAcreDesc")).aDireita();
    QrlDescPorc = par(108, 1, 17, 12, "Desconto %:", "QrlDescPorc");
    lblTotal = &par(140, 1, 16, 38, "Total  R$:", "lblTotal")->negrito().tamanhoFonte(9);
    // Shares its position with lblTotal and so stays hidden; showing both would print one over the
    // other. It still receives its text in RLBand3BeforePrint.
    QrlTotalG = &b.texto(140, 1, 20, kLinhaPedido, u8("0,00")).chamado(QStringLiteral("QrlTotalG"));
    QrlTotalG->visivel = false;

    // From here to QrlTroco the amounts are not computed by the summary hook. They keep "0,00"
    // until a caller writes them.
    QrlDinheiro = par(0, 6, 18, 18, "Dinheiro R$:", "QrlDinheiro");
    QrlChequeV = par(40, 6, 18, 18, "Cheque   R$:", "QrlChequeV");
    // The card caption is named: a reprint of a billed order reads "Faturado R$: " there.
    QRLabel14 = &b.texto(80, 6, 18, kLinhaPedido, QString::fromUtf8("Cartão     R$:")).chamado(QStringLiteral("QRLabel14"));
    QrlCartao = &b.texto(98, 6, 18, kLinhaPedido, QStringLiteral("0,00")).chamado(QStringLiteral("QrlCartao")).aDireita();
    QrlPrazo = par(120, 6, 18, 18, "A prazo   R$:", "QrlPrazo");
    qrlCredito = par(158, 6, 18, 18, "Crédito  R$:", "qrlCredito");
    QrlDepBanc = par(0, 10, 30, 18, "Depósito Bancário R$:", "QrlDepBanc");
    QrlTroco = par(50, 10, 16, 18, "Troco R$:", "QrlTroco");
    QrlChave = &b.texto(90, 10, 104, kLinhaPedido, {}).chamado(QStringLiteral("QrlChave"));

    // Twelve instalment slots: three blocks of four, each with document, due date and value.
    for (int bloco = 0; bloco < 3; ++bloco) {
        const double x = bloco * 65.0;
        b.texto(x, 15, 25, kLinhaPedido, QStringLiteral("Documento")).negrito();
        b.texto(x + 26, 15, 20, kLinhaPedido, QStringLiteral("Vencimento")).negrito();
        b.texto(x + 46, 15, 17, kLinhaPedido, QStringLiteral("Valor R$")).negrito().aDireita();
        for (int linha = 0; linha < 4; ++linha) {
            // Slots fill a block from top to bottom, then go on to the next: block 1, row 2 gives
            // i = 6, named with suffix 7, at x = 65 and y = 26. The fourth row starts at 29.5 and
            // ends at 33, which leaves 1 mm before the remarks line.
            const int i = bloco * 4 + linha;
            const double y = 19 + linha * 3.5;
            const QString n = QString::number(i + 1);
            QrLblDocumento[i] = &b.texto(x, y, 25, 3.5, {}).chamado(QStringLiteral("QrLblDocumento") + n);
            QrLblVencto[i] = &b.texto(x + 26, y, 20, 3.5, {}).chamado(QStringLiteral("QrLblVencto") + n);
            QrLblValor[i] = &b.texto(x + 46, y, 17, 3.5, {}).chamado(QStringLiteral("QrLblValor") + n).aDireita();
        }
    }
    b.texto(0, 34, 18, kLinhaPedido, u8("Observação:"));
    QrlObservacao = &b.texto(18, 34, 176, kLinhaPedido, {}).chamado(QStringLiteral("QrlObservacao"));
    // Occupies the same place as QrlObservacao, so a caller that shows the message should hide the
    // remarks.
    qrlPromocional = &b.texto(18, 34, 176, kLinhaPedido, {}).chamado(QStringLiteral("qrlPromocional"));
    qrlPromocional->visivel = false;
    b.texto(0, 39, 24, kLinhaPedido, QStringLiteral("Ass. do Cliente:"));
    b.linha(25, 42.5, 110, 42.5);
    b.texto(0, 44.5, kLarguraPedido, kLinhaPedido,
            QStringLiteral(":  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  Documento sem valor fiscal  :  :  "
                           ":  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :  :"))
        .centralizado()
        .tamanhoFonte(5);
    // The record passed in is ignored, since the totals need the whole set of rows and not the
    // current one.
    b.antesDeImprimir = [this](Banda&, const Registro&) {
        RLBand3BeforePrint();
        return true;
    };
}

// Loads the items of one launch, identified by status, number and person together. It replaces the
// rows but writes no label: order number, customer and issue date remain for the caller to fill
// in.
void TfrmRelPedidos::abreItens(const QString& dsStatus, const QString& dsLancamento, int cdPessoa)
{
    // The item join repeats all three keys, so items filed under the same number with another
    // status or person stay out. Both joins are inner: an item whose product is gone yields no
    // row. Items are sorted by product name, then code, and the last criterion orders repeated
    // lines of one product; the "I" given to sqlOrdemItem must match the alias of IteLcto.
    zv::db::Consulta q(m_db, QStringLiteral(
        "SELECT P.nmProduto, P.dsUnidade, P.cdFabricante, L.dsStatus, P.dsReferencia, I.cdProduto, L.cdPessoa, "
        "L.dtEmissao, L.dsObs, I.nrQtd, I.dsServico, I.nrLote, I.vlUnitario, I.vlUnitario_Bruto, L.vlValor, "
        "L.vlDesconto, L.vlAcrescimo "
        "FROM Lancto L "
        "JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
        "JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE L.dsStatus = :status AND I.dsLancamento = :lancamento AND L.cdPessoa = :pessoa "
        "ORDER BY zv_ordem(P.nmProduto), P.cdProduto, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    q.executa({{"status", dsStatus}, {"lancamento", dsLancamento}, {"pessoa", cdPessoa}});
    defineDados(Dados::deConsulta(q));
}

// Also the entry for rows that do not come from abreItens. They need the column names the item
// fields use, plus vlValor, vlDesconto and vlAcrescimo for the summary.
void TfrmRelPedidos::defineDados(Dados dados) { QrMdRel.defineDados(std::move(dados)); }

void TfrmRelPedidos::antesDeImprimir()
{
    // The barcode carries exactly the printed order number.
    RLBarcode->texto = QrlnrOrcamento->texto.trimmed();
    // A blank number hides the barcode, since there is nothing to encode.
    RLBarcode->visivel = !RLBarcode->texto.isEmpty();
    // The net unit price shows a third decimal when the launch's discount was spread into the lines.
    RLDBResult2->mascara = TNEGLoja::displayFormat(
        relatorios::casasPrecoLiquido(m_casasPreco, moedaDaLinha(QrMdRel.dados(), "vlDesconto")));
}

// Computes the totals from the rows and writes them to the summary labels. The launch's own
// amounts are read once, while quantities and prices are accumulated line by line.
void TfrmRelPedidos::RLBand3BeforePrint()
{
    const Dados& d = QrMdRel.dados();
    const zv::Currency desconto = moedaDaLinha(d, "vlDesconto");
    // A new accumulator for each run, so previewing and then printing does not add the same lines
    // twice. It receives the discount up front, before any line is added.
    relatorios::TotaisPedido t(m_casasPreco, desconto);
    for (int i = 0; i < d.quantidade(); ++i)
        t.acumula(d.valor(i, QStringLiteral("nrQtd")).toDouble(), d.valor(i, QStringLiteral("vlUnitario_Bruto")).toDouble(),
                  d.valor(i, QStringLiteral("vlUnitario")).toDouble());
    // Published as members so that the caller can read the totals after a layout; they are
    // assigned again each time the summary is prepared.
    totalBruto = t.totalBruto;
    totalLiquido = t.totalLiquido;
    const relatorios::ResumoPedido r =
        relatorios::resumoPedido(t, moedaDaLinha(d, "vlValor"), desconto, moedaDaLinha(d, "vlAcrescimo"));
    lblSubTotal->texto = r.subTotal;
    lblTotal->texto = r.total;
    QrlDescPorc->texto = r.descPorc;
    QrlAcreDesc->texto = r.acreDesc;
    QrlTotalG->texto = r.totalG;
    // An empty caption means no change, and QRLD keeps the text it already has, initially
    // "Desconto R$:".
    if (!r.rotuloD.isEmpty())
        QRLD->texto = r.rotuloD;
    RlListados->texto = r.listados;
}

std::shared_ptr<ModeloPaginas> TfrmRelPedidos::monta() { return QrMdRel.monta(); }

// Goes through the replaceable action and returns its result, so a substitute decides what counts
// as success.
bool TfrmRelPedidos::Print(QWidget* pai) { return impressao()(*this, pai); }

// Calls the report directly, so replacing the action in impressao() has no effect on previews.
bool TfrmRelPedidos::Preview(QWidget* pai) { return QrMdRel.visualiza(pai); }

} // namespace zv::vendas
