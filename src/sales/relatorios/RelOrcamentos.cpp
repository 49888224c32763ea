/*
 * Lays out and prints a quote sheet 210 mm wide, with title, item and summary bands. The rows come
 * either from abreOrcamento, which queries one quote, or from a caller through defineDados; both
 * end in QrMdRel. The constructor builds the bands and fills the store's own lines, so what
 * depends on the rows waits for two print hooks: antesDeImprimir fills the title from the first
 * row, and the summary band's hook adds up all rows. The hooks and the calculated columns share
 * m_casasPreco, the price decimals read at construction. Data has to be set before monta, Print or
 * Preview.
 */
#include "sales/relatorios/RelOrcamentos.h"

#include "frame/forms/MdRel.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/http/ClienteHttp.h"
#include "platform/report/Mascara.h"
#include "platform/text/Utf8.h"
#include "sales/relatorios/TotaisOrcamento.h"
#include "platform/text/CpfCnpj.h"
#include "platform/report/FonteRelatorio.h"

#include <QFile>

using namespace zv::rel;

namespace zv::vendas {

namespace {

constexpr double kLinha = 4.0;
// The 210 mm sheet less the margins of 8 on each side that the constructor sets; a change to those
// margins has to be repeated here.
constexpr double kLargura = 194.0;

// A null or non-numeric value counts as 0, so an incomplete row still prints.
double numero(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toDouble(); }

// A line's picture from a file or an http(s) link; any failure gives none.
QImage figuraDaLinha(const QString& caminho)
{
    const QString c = caminho.trimmed();
    if (c.isEmpty())
        return {};
    try {
        // Text containing "http" is treated as a link and must have exactly the http or https
        // scheme; other text must name an existing file. Bytes that do not decode leave the image
        // null, and a failed download is caught below, so a bad picture does not stop the sheet.
        if (c.contains(QStringLiteral("http"))) {
            const QUrl url(c);
            if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
                return {};
            QImage i;
            i.loadFromData(zv::rede::obtem(url));
            return i;
        }
        return QFile::exists(c) ? QImage(c) : QImage();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// The three monta calls create the elements behind the member pointers, so they must come before
// any label is filled. The store settings are read once here, and a later change to them does not
// reach a report already made.
TfrmRelOrcamentos::TfrmRelOrcamentos(const QSqlDatabase& db) : m_db(db)
{
    QrMdRel.titulo = u8("Orçamento");
    QrMdRel.margens = QMarginsF(8, 6, 8, 6);
    QrMdRel.imprimeVazio = true;
    QrMdRel.fontePadrao = zv::rel::fonteRelatorio(7);
    defineAltura(140);
    montaTitulo();
    montaItens();
    montaResumo();
    // The hook captures this, so the report object must stay alive and in place while QrMdRel
    // prints.
    QrMdRel.antesDeImprimir = [this] { antesDeImprimir(); };

    qrImage->imagem = TformMDRel3::CarregaLogo();
    const auto config = ConfiguracaoLoja().atual(db);
    QRLblEmpresa->texto = config->texto(QStringLiteral("nmEmpresa"));
    QRLblPrograma->texto = config->texto(QStringLiteral("dsEndereco"));
    QrlTel->texto = QStringLiteral("Tel: ") + config->texto(QStringLiteral("dsTelefone"));
    QrlEmail->texto = QStringLiteral("Email: ") + config->texto(QStringLiteral("dsEmail"));
    QrlCnpj->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(config->texto(QStringLiteral("dsCgc")))
                     + QStringLiteral("     I.E.: ")
                     + config->texto(QStringLiteral("dsInscricao"));
    QrlValidade->texto = u8("Validade: ") + config->texto(QStringLiteral("dsPrazoOrcamento"));
    qrlPromocional->texto = config->texto(QStringLiteral("dsMenPromocional"));
    m_casasPreco = zv::casas::preco();
    // Hides the discounted price column for stores that do not show item discounts. The heading is
    // emptied and the value hidden, while the neighbouring columns keep their places.
    if (EstadoLogin().ocultaDescontoItemPrevenda == QLatin1String("S")) {
        RLLabel2->texto.clear();
        RLLblDesconto->visivel = false;
    }
}

TfrmRelOrcamentos::~TfrmRelOrcamentos() = default;

// The width is fixed at 210; the height alone varies, starting from the 140 set by the
// constructor.
void TfrmRelOrcamentos::defineAltura(double mm) { QrMdRel.definePapel(QSizeF(210, mm)); }

void TfrmRelOrcamentos::montaTitulo()
{
    Banda& b = QrMdRel.banda(TipoBanda::Titulo, 49);
    RLBand1 = &b;
    b.nome = QStringLiteral("RLBand1");
    qrImage = &b.imagem(0, 0, 26, 18, QImage(), true).chamado(QStringLiteral("qrImage"));
    const auto rotulo = [&b](double x, double y, double l, const QString& texto, const char* nome) {
        return &b.texto(x, y, l, kLinha, texto).chamado(QString::fromLatin1(nome));
    };
    QRLblEmpresa = &rotulo(28, 0, 110, {}, "QRLblEmpresa")->negrito().tamanhoFonte(10);
    QrlCnpj = rotulo(28, 5, 110, {}, "QrlCnpj");
    QRLblPrograma = rotulo(28, 9, 110, {}, "QRLblPrograma");
    QrlTel = rotulo(28, 13, 50, QStringLiteral("Tel:"), "QrlTel");
    QrlEmail = rotulo(80, 13, 58, QStringLiteral("Email:"), "QrlEmail");
    b.texto(150, 0, 14, kLinha, u8("Página:"));
    b.sistema(164, 0, 20, kLinha, Sistema::Pagina).chamado(QStringLiteral("RLSystemInfo1"));
    QRLblTitulo = &rotulo(150, 5, 44, u8("Orçamento"), "QRLblTitulo")->negrito().tamanhoFonte(11);

    QRLabel1 = &b.texto(0, 19, 18, kLinha, u8("Orçamento:")).negrito().chamado(QStringLiteral("QRLabel1"));
    QrlnrOrcamento = &rotulo(18, 19, 30, {}, "QrlnrOrcamento")->negrito().tamanhoFonte(9);
    RLBarcode = &b.codigoBarras(50, 18, 50, 6, TipoBarras::Code128B).chamado(QStringLiteral("RLBarcode"));
    RLBarcode->mostraTexto = false;
    QrlVendedor = rotulo(104, 19, 90, u8("Vendedor:"), "QrlVendedor");
    b.texto(0, 24.5, 14, kLinha, u8("Emissão:"));
    // When the quote or pre-sale was written (its stored moment), not when this sheet is printed.
    QrlEmissao = rotulo(14, 24.5, 34, {}, "QrlEmissao");
    QrlHora = rotulo(50, 24.5, 30, {}, "QrlHora");
    QrlValidade = rotulo(104, 24.5, 90, u8("Validade:"), "QrlValidade");
    QrlCliente = rotulo(0, 28.5, 120, u8("Cliente.....:"), "QrlCliente");
    QrlCPF = rotulo(122, 28.5, 72, u8("CPF/CNPJ:"), "QrlCPF");
    QrlEndereco = rotulo(0, 32.5, 120, u8("Endereço:"), "QrlEndereco");
    QrlRG = rotulo(122, 32.5, 72, u8("RG/Insc:"), "QrlRG");
    QrlBairro = rotulo(0, 36.5, 60, u8("Bairro:"), "QrlBairro");
    QrlCidade = rotulo(62, 36.5, 58, u8("Cidade:"), "QrlCidade");
    QrlUF = rotulo(122, 36.5, 20, u8("UF:"), "QrlUF");
    QrlCep = rotulo(144, 36.5, 50, u8("Cep...:"), "QrlCep");
    QrlTelefone = rotulo(0, 40.5, 60, u8("Telefone:"), "QrlTelefone");
    QrlComplemento = rotulo(62, 40.5, 110, u8("Complemento:"), "QrlComplemento");
    QrlReimpressao = &rotulo(174, 40.5, 20, u8("Reimpressão"), "QrlReimpressao")->negrito();
    QrlReimpressao->visivel = false;
    const double y = 44.5;
    b.linha(0, y - 0.3, kLargura, y - 0.3);
    // The x and width of each heading match the field of the same column in montaItens, and
    // DeslocaColunas moves such pairs together. Changing one side alone leaves the figures out of
    // line with their titles.
    const auto coluna = [&b, y](double x, double l, const char* texto, const char* nome, bool direita = false) {
        Elemento& e = b.texto(x, y, l, kLinha, QString::fromUtf8(texto)).negrito().chamado(QString::fromLatin1(nome));
        if (direita)
            e.aDireita();
        return &e;
    };
    coluna(0, 14, "Código", "RLLabel0");
    RLLabel1 = coluna(15, 24, "Referência", "RLLabel1");
    QRLabel6 = coluna(40, 56, "Descrição", "QRLabel6");
    RLLabel5 = coluna(97, 18, "Prateleira", "RLLabel5");
    // Takes the same place as the shelf heading, so the two are alternatives: whoever shows this
    // one and its field RLDBText4 has to hide RLLabel5 and RLDBText2.
    RLLabel6 = coluna(97, 12, "Ref Interna", "RLLabel6");
    RLLabel6->visivel = false;
    QRLabel12 = coluna(116, 8, "Und", "QRLabel12");
    QRLabel7 = coluna(124.5, 16, "Qtd", "QRLabel7", true);
    QRLabel8 = coluna(141, 16, "Vl Unitário", "QRLabel8", true);
    RLLabel2 = coluna(158, 16, "Vl c/ Desc", "RLLabel2", true);
    RLLabel9 = coluna(175, 19, "Total", "RLLabel9", true);
}

void TfrmRelOrcamentos::montaItens()
{
    Banda& b = QrMdRel.banda(TipoBanda::Detalhe, kLinha);
    RLBand2 = &b;
    b.nome = QStringLiteral("RLBand2");
    QreProduto = &b.campo(0, 0, 14, kLinha, QStringLiteral("cdProduto")).chamado(QStringLiteral("QreProduto"));
    // The reference, the description and the shelf wrap whole; the quantity and the total have the
    // room of their largest figures.
    RLDBText1 = &b.campo(15, 0, 24, kLinha, QStringLiteral("dsReferencia")).comQuebra().chamado(QStringLiteral("RLDBText1"));
    QREDescricao = &b.campo(40, 0, 56, kLinha, QStringLiteral("nmProduto")).comQuebra().chamado(QStringLiteral("QREDescricao"));
    RLDBText2 = &b.campo(97, 0, 18, kLinha, QStringLiteral("dsPrateleira")).comQuebra().chamado(QStringLiteral("RLDBText2"));
    RLDBText4 = &b.campo(97, 0, 12, kLinha, QStringLiteral("cdCodigoDIC")).chamado(QStringLiteral("RLDBText4"));
    RLDBText4->visivel = false;
    QreUnidade = &b.campo(116, 0, 8, kLinha, QStringLiteral("dsUnidade")).chamado(QStringLiteral("QreUnidade"));
    QREQtd = &b.calculado(124.5, 0, 16, kLinha, [this](const Registro& r) {
                  return QVariant(zv::casas::formataQtd(numero(r, "NrQtd")));
              }).chamado(QStringLiteral("QREQtd")).aDireita();
    // m_casasPreco is read when a row is printed, not when the band is built, so it is enough that
    // the constructor sets it after this method.
    RLLblUnitario = &b.calculado(141, 0, 16, kLinha, [this](const Registro& r) {
                         return QVariant(relatorios::precoUnitarioOrcamento(numero(r, "vlDesconto"), numero(r, "vlPreco"),
                                                                            numero(r, "nrDesconto"), m_casasPreco));
                     }).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("RLLblUnitario")).aDireita();
    RLLblDesconto = &b.calculado(158, 0, 16, kLinha, [this](const Registro& r) {
                         return QVariant(relatorios::precoLiquidoOrcamento(numero(r, "vlPreco"), numero(r, "nrDesconto"), m_casasPreco));
                     }).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("RLLblDesconto")).aDireita();
    // Quantity times vlPreco, rounded to two decimals whatever the price decimals are: 3 × 12.50
    // gives 37.50. Neither vlDesconto nor nrDesconto enters here.
    RLLblTotal = &b.calculado(175, 0, 19, kLinha, [](const Registro& r) {
                      return QVariant(zv::arredondaFormatado(numero(r, "NrQtd") * numero(r, "vlPreco"), 2));
                  }).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("RLLblTotal")).aDireita();
    // The product picture of the store variants that show it; hidden, so never loaded otherwise.
    Image1 = &b.imagem(0, 0, 20, 20, QImage(), true).chamado(QStringLiteral("Image1"));
    Image1->calculo = [](const Registro& r) { return QVariant(figuraDaLinha(r.valor(QStringLiteral("dsCaminho")).toString())); };
    Image1->visivel = false;
}

void TfrmRelOrcamentos::montaResumo()
{
    Banda& b = QrMdRel.banda(TipoBanda::Resumo, 30);
    RLBand3 = &b;
    b.nome = QStringLiteral("RLBand3");
    b.linha(0, 0.5, kLargura, 0.5);
    // Places a caption and, where it ends, its right-aligned value; the returned pointer is the
    // value. The "0,00" stands until the band's hook writes the real figures.
    const auto par = [&b](double x, double y, double lr, double lv, const char* rotulo, const char* nome) {
        b.texto(x, y, lr, kLinha, QString::fromUtf8(rotulo));
        return &b.texto(x + lr, y, lv, kLinha, QStringLiteral("0,00")).chamado(QString::fromLatin1(nome)).aDireita();
    };
    lblSubTotal = par(0, 1.5, 18, 20, "SubTotal R$:", "lblSubTotal");
    QREDesconto = par(44, 1.5, 18, 14, "Desconto %:", "QREDesconto");
    lblValorDesconto = par(82, 1.5, 20, 20, "Desconto R$:", "lblValorDesconto"); // as wide as "1.234.567,89"
    lblTotal = &par(132, 1.5, 16, 46, "Total R$:", "lblTotal")->negrito().tamanhoFonte(9);
    b.texto(0, 6.5, 10, kLinha, QStringLiteral("OBS: "));
    RLMemo1 = &b.texto(10, 6.5, 184, kLinha * 2, {}).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("RLMemo1"));
    RlblFormaPgto = &b.texto(0, 15, 120, kLinha, {}).chamado(QStringLiteral("RlblFormaPgto"));
    QrlPrevisao = &b.texto(122, 15, 72, kLinha, u8("Previsão de Entrega: ")).chamado(QStringLiteral("QrlPrevisao"));
    QrlPrevisao->visivel = false;
    qrlPromocional = &b.texto(0, 19, kLargura, kLinha, {}).chamado(QStringLiteral("qrlPromocional"));
    b.linha(10, 27, 80, 27);
    b.linha(114, 27, 184, 27);
    b.texto(10, 27, 70, 3, QStringLiteral("Empresa")).centralizado();
    b.texto(114, 27, 70, 3, QStringLiteral("Cliente")).centralizado();
    b.texto(0, 23, kLargura, 3.5, u8("**Documento sem valor fiscal, é vedada a autenticação deste documento**")).centralizado().tamanhoFonte(6);
    // Goes through the whole data set rather than the current row, because the totals cover all
    // items. The accumulator is local, so a preview followed by a print starts from zero each time
    // instead of doubling the sums. The results are also left in totalBruto and totalLiquido,
    // which are current once this band has been printed.
    b.antesDeImprimir = [this](Banda&, const Registro& r) {
        const Dados& d = QrMdRel.dados();
        relatorios::TotaisOrcamento t(m_casasPreco);
        for (int i = 0; i < d.quantidade(); ++i)
            t.acumula(d.valor(i, QStringLiteral("NrQtd")).toDouble(), d.valor(i, QStringLiteral("vlDesconto")).toDouble(),
                      d.valor(i, QStringLiteral("vlPreco")).toDouble());
        totalBruto = t.totalBruto;
        totalLiquido = t.totalLiquido;
        // The discount belongs to the quote and is repeated on its rows, so the first row is
        // enough; without rows it is 0.
        const double nrDesconto = d.vazio() ? 0 : d.valor(0, QStringLiteral("nrDesconto")).toDouble();
        const relatorios::ResumoOrcamento s = relatorios::resumoOrcamento(t, nrDesconto, m_casasPreco);
        lblSubTotal->texto = s.subTotal;
        lblTotal->texto = s.total;
        lblValorDesconto->texto = s.valorDesconto;
        QREDesconto->texto = s.percentual;
        RlblFormaPgto->texto = formaPagamento(d.vazio() ? QVariant() : d.valor(0, QStringLiteral("nrOrcamento")));
        Q_UNUSED(r);
        return true;
    };
}

QString TfrmRelOrcamentos::formaPagamento(const QVariant& nrOrcamento) const
{
    zv::db::Consulta q(m_db, QStringLiteral("SELECT dsFPagamento, dsFormatacao FROM Orcamento WHERE nrOrcamento = :nr"));
    // A null number, as passed for an empty data set, becomes 0 here. If no quote matches, the
    // caption is printed alone.
    q.executa({{"nr", nrOrcamento.toLongLong()}});
    if (!q.proxima())
        return QStringLiteral("Forma Pgto: ");
    // Column 1, dsFormatacao, is turned into a payment name and goes first; the free text of
    // column 0, dsFPagamento, follows it. The indexes depend on the order of the SELECT.
    return QStringLiteral("Forma Pgto: ") + relatorios::nomeFormaPagamentoOrcamento(q.valor(1).toString()) + QLatin1Char(' ')
           + q.valor(0).toString();
}

void TfrmRelOrcamentos::abreOrcamento(int nrOrcamento)
{
    // The column names are what the bands and hooks read, so renaming an alias such as NrQtd
    // empties its figures. The salesperson is a left join and may be missing without losing the
    // quote, whereas a quote without items gives no rows.
    zv::db::Consulta q(m_db, QStringLiteral(
        "SELECT O.nrOrcamento, V.nmPessoa, I.cdProduto, P.nmProduto, P.dsUnidade, I.nrQtd AS NrQtd, I.vlPreco, I.vlDesconto, "
        "O.nrDesconto, P.dsPrateleira, P.dsReferencia, P.cdCodigoDIC, O.dtEmissao, O.hrHora, P.dsCaminho "
        "FROM Orcamento O JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "JOIN Produto P ON P.cdProduto = I.cdProduto LEFT JOIN Pessoa V ON V.cdPessoa = O.cdPessoa "
        "WHERE O.nrOrcamento = :nr ORDER BY zv_ordem(P.nmProduto), I.cdIteLcto"));
    q.executa({{"nr", nrOrcamento}});
    defineDados(Dados::deConsulta(q));
}

// Rows supplied by a caller need the same column names as the query in abreOrcamento, with the
// quote's own values at least on the first row.
void TfrmRelOrcamentos::defineDados(Dados dados) { QrMdRel.defineDados(std::move(dados)); }

void TfrmRelOrcamentos::antesDeImprimir()
{
    const Dados& d = QrMdRel.dados();
    if (!d.vazio()) {
        QrlnrOrcamento->texto = d.valor(0, QStringLiteral("nrOrcamento")).toString();
        // Filled only while the bare caption is still there, so a salesperson text set beforehand
        // by the caller stands.
        if (QrlVendedor->texto == QStringLiteral("Vendedor:"))
            QrlVendedor->texto = QStringLiteral("Vendedor: ") + d.valor(0, QStringLiteral("nmPessoa")).toString();
        // Date and time both come from hrHora; if it holds no valid moment, both labels are
        // blanked.
        const QDateTime hora = zv::db::momentoDe(d.valor(0, QStringLiteral("hrHora")));
        QrlEmissao->texto = hora.isValid() ? hora.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        QrlHora->texto = hora.isValid() ? hora.time().toString(QStringLiteral("HH:mm:ss")) : QString();
    }
    // The barcode carries exactly the printed number.
    RLBarcode->texto = QrlnrOrcamento->texto.trimmed();
    // The code is taken from the label, not from the rows, so a number the caller wrote there is
    // encoded even when there is no data. With no number the barcode is hidden.
    RLBarcode->visivel = !RLBarcode->texto.isEmpty();
}

// Shifts the columns from shelf to discounted price, each heading with its field; a positive value
// moves them right. Code, reference, description and total stay. The discounted price ends at 174
// and the total starts at 175, so there is 1 mm to spare on the right. Repeated calls add up.
void TfrmRelOrcamentos::DeslocaColunas(double mm)
{
    for (Elemento* e : {RLLabel5, RLDBText2, QRLabel12, QreUnidade, QRLabel7, QREQtd, QRLabel8, RLLblUnitario, RLLabel2, RLLblDesconto})
        e->ret.translate(mm, 0);
}

// The print hooks run as part of the work these three hand to QrMdRel, so labels filled by the
// hooks still hold their initial texts before that.
std::shared_ptr<ModeloPaginas> TfrmRelOrcamentos::monta() { return QrMdRel.monta(); }
bool TfrmRelOrcamentos::Print(QWidget* pai) { return QrMdRel.imprime(pai); }
bool TfrmRelOrcamentos::Preview(QWidget* pai) { return QrMdRel.visualiza(pai); }

} // namespace zv::vendas
