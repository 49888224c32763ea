/*
 * Lays out two printed reports on credits: a list with count and total balance, and a one-page
 * receipt for a single credit. Each constructor receives its data ready, loads it into the report
 * and then adds the bands; nothing here reads the database. The side changes only the wording, not
 * the layout.
 */
#include "aftersale/creditos/RelCredito.h"

using namespace zv::rel;
using namespace zv::posvenda;

TFormRelCredito::TFormRelCredito(const QList<TDadosCredito>& linhas, LadoCredito lado, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FormRelCredito"));
    const bool cliente = lado == LadoCredito::Cliente;
    const QString titulo = cliente ? QStringLiteral("Relação de créditos de clientes") : QStringLiteral("Relação de créditos de fornecedores");
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.definePapel(Papel::Carta);

    // The values follow the order of the column names given to `defineDados` below, and the bands
    // find them by those names; a column added to one list must be added to the other at the same
    // place. "Cliente" holds the person's name for suppliers too.
    QList<QVariantList> dados;
    for (const TDadosCredito& c : linhas)
        dados.append({c.numero, c.emissao, QVariant::fromValue(c.valor), QVariant::fromValue(c.saldo), c.cdPessoa, c.pessoa});
    QRMdRel.defineDados(Dados({QStringLiteral("DsLacnto"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                               QStringLiteral("cdpessoa"), QStringLiteral("Cliente")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    // Header, detail and total share these positions, so moving a column here moves it in every
    // band. The name comes last and takes the remaining width, `l` less 128.
    const double xNum = 0, xData = 26, xValor = 50, xSaldo = 78, xCod = 110, xNome = 128;
    Banda& c = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    c.texto(xNum, 0.5, 24, 5, QStringLiteral("Lançamento")).negrito();
    c.texto(xData, 0.5, 22, 5, QStringLiteral("Emissão")).negrito();
    c.texto(xValor, 0.5, 26, 5, QStringLiteral("Valor")).negrito().aDireita();
    c.texto(xSaldo, 0.5, 26, 5, QStringLiteral("Saldo")).negrito().aDireita();
    c.texto(xCod, 0.5, 16, 5, QStringLiteral("Código")).negrito();
    c.texto(xNome, 0.5, l - xNome, 5, cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")).negrito();
    c.linha(0, 6.3, l, 6.3);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(xNum, 0, 24, 5, QStringLiteral("DsLacnto"));
    d.campo(xData, 0, 22, 5, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy"));
    d.campo(xValor, 0, 26, 5, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.campo(xSaldo, 0, 26, 5, QStringLiteral("Saldo")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.campo(xCod, 0, 16, 5, QStringLiteral("cdpessoa"));
    d.campo(xNome, 0, l - xNome, 5, QStringLiteral("Cliente"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 20, 5, QStringLiteral("Listados:")).negrito();
    s.total(20, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("DsLacnto")).chamado(QStringLiteral("QRLblListados"));
    // It sits at the Saldo column's position and width, right-aligned with the same mask, so the
    // sum falls under the figures it adds. Only the balance is summed, not the original values.
    s.total(xSaldo, 1.5, 26, 5, Agregado::Soma, QStringLiteral("Saldo"))
        .emMoeda()
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRLblTotalSaldo"));
}

// `valor` and `saldo` arrive as texts and are printed as given; the amounts inside `c` are not
// used here.
TFrmRelCreditoCliente::TFrmRelCreditoCliente(const TDadosCredito& c, LadoCredito lado, const QString& valor, const QString& saldo,
                                             QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("FrmRelCreditoCliente"));
    const bool cliente = lado == LadoCredito::Cliente;
    const QString titulo =
        cliente ? QStringLiteral("Comprovante de Crédito de Cliente") : QStringLiteral("Comprovante de Crédito de Fornecedor");
    setWindowTitle(titulo);
    QuickRep1.titulo = titulo;
    // One row: the credit itself.
    QuickRep1.defineDados(Dados({QStringLiteral("numero")}, {{c.numero}}));

    const double l = QuickRep1.larguraUtil();
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 96);
    d.texto(0, 2, l, 7, titulo).centralizado().negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblTitulo"));
    // Puts a bold label in the first 42 units and its value in the rest of the width, under a name
    // by which the value can be found. Rows are 6 high and placed 7 apart.
    const auto linha = [&](double y, const QString& rotulo, const QString& valorTexto, const char* nome) {
        d.texto(0, y, 42, 6, rotulo).negrito();
        d.texto(42, y, l - 42, 6, valorTexto).chamado(QString::fromLatin1(nome));
    };
    linha(12, QStringLiteral("Lançamento:"), c.numero, "QRLblLancamento");
    linha(19, cliente ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"),
          QStringLiteral("%1 - %2").arg(c.cdPessoa).arg(c.pessoa), "QRLblPessoa");
    linha(26, QStringLiteral("Vendedor:"), c.vendedor, "QRLblVendedor");
    linha(33, QStringLiteral("Data:"), c.emissao.toString(QStringLiteral("dd/MM/yyyy")), "QRLblData");
    d.texto(0, 40, 42, 6, QStringLiteral("Observações:")).negrito();
    d.retangulo(42, 40, l - 42, 24);
    // Inset by 1 on each side of the frame: it starts at 43, 41 and is 2 narrower and 2 shorter.
    // The frame ends at 64, which is why the next row starts at 67.
    d.texto(43, 41, l - 44, 22, c.observacoes).comQuebra(false).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemoObs"));
    linha(67, QStringLiteral("Valor do Crédito:  R$"), valor, "QRLblValor");
    linha(74, QStringLiteral("Saldo Restante..:  R$"), saldo, "QRLblSaldo");
    // The signature line and its caption end at 94, inside the band's height of 96; rows added
    // above need that height raised as well.
    d.linha(l - 80, 88, l, 88);
    d.texto(l - 80, 89, 80, 5, QStringLiteral("Visto")).centralizado();
}

#include "moc_RelCredito.cpp"
