/*
 * Lays out the two consignment reports, one grouped by customer and one a flat list of movements.
 * Each constructor does the whole job: it sets the title and the paper, copies the rows into the
 * report's data and then places the bands, so the caller only has to ask for the preview. The
 * printed fields find their values by column name, while the rows are filled by position, which
 * ties the order of each append to its list of names. The paper is chosen before the usable width
 * is read, as columns are measured from that width.
 */
#include "aftersale/consignacao/RelConsignados.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;
using namespace zv::posvenda;

// The rows must arrive with each customer's lines together, as the query orders them, because the
// header is tied to a change of customer code.
TFrmRelClienteProdutoConsignados::TFrmRelClienteProdutoConsignados(const QList<TConsignadoCliente>& linhas,
                                                                   const QString& produto, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelClienteProdutoConsignados"));
    // Without a product the report covers them all and the title says so in general terms;
    // otherwise it carries the field's text, code included.
    const QString titulo = produto.isEmpty() ? QStringLiteral("Localização dos consignados")
                                             : QStringLiteral("Localização do produto consignado: ") + produto;
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.definePapel(Papel::Carta);

    QList<QVariantList> dados;
    // The customer's code goes in twice: alone as the group's key, so that two customers of the
    // same name stay apart, and joined to the name for the header. The balance stays a number, as
    // its mask is applied on printing.
    for (const auto& l : linhas)
        dados.append({l.cdPessoa, QStringLiteral("%1 - %2").arg(l.cdPessoa).arg(l.nmPessoa), l.cdProduto, l.nmProduto, l.lote, l.saldo});
    QRMdRel.defineDados(Dados({QStringLiteral("cdPessoa"), QStringLiteral("cliente"), QStringLiteral("cdProduto"),
                               QStringLiteral("nmProduto"), QStringLiteral("nrLote"), QStringLiteral("saldo")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    const double xCod = 0, xDesc = 22, xLote = 130, xSaldo = l - 30;
    // The column titles sit in the group's header, under the customer, so they are repeated for
    // each one.
    Banda& cab = QRMdRel.grupo(QStringLiteral("cdPessoa")).cabecalho(13);
    cab.campo(0, 1, l, 5, QStringLiteral("cliente")).negrito().chamado(QStringLiteral("QRDBCliente"));
    cab.texto(xCod, 7, 20, 5, QStringLiteral("Código")).negrito();
    cab.texto(xDesc, 7, 100, 5, QStringLiteral("Descrição")).negrito();
    cab.texto(xLote, 7, 40, 5, QStringLiteral("Lote")).negrito();
    cab.texto(xSaldo, 7, 30, 5, QStringLiteral("Saldo")).negrito().aDireita();
    cab.linha(0, 12.5, l, 12.5);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(xCod, 0, 20, 5, QStringLiteral("cdProduto"));
    d.campo(xDesc, 0, 106, 5, QStringLiteral("nmProduto"));
    d.campo(xLote, 0, 40, 5, QStringLiteral("nrLote"));
    d.campo(xSaldo, 0, 30, 5, QStringLiteral("saldo")).comMascara(zv::casas::mascaraQtd()).aDireita();

    // The count is of printed lines and not of customers: one customer holding two batches of a
    // product counts 2.
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 1, l, 1);
    s.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.texto(25, 2, 30, 5, QString::number(linhas.size())).chamado(QStringLiteral("QRLblListados"));
}

// Prints the movements in the order received, with no grouping, and closes with the number of
// lines and the sum of the balances.
TFrmRelDetalheConsignado::TFrmRelDetalheConsignado(const QList<TMovimentoConsignado>& linhas, const QString& produto,
                                                   const QDate& de, const QDate& ate, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDetalheConsignado"));
    const QString titulo = QStringLiteral("Lançamentos consignados produto: ") + produto;
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.definePapel(Papel::Carta);

    QList<QVariantList> dados;
    double totalSaldo = 0;
    for (const auto& m : linhas) {
        // vlUnitario needs fromValue because it is the application's own Currency type, which the
        // list of variants does not take as it is.
        dados.append({m.tipo, m.dsLancamento, m.data, m.cfop, m.lote, m.quantidade, m.saldo, QVariant::fromValue(m.vlUnitario), m.origem,
                      m.cliente});
        totalSaldo += m.saldo;
    }
    // This order is shared by the rows above, the table of columns below and the element indexes 6
    // and 9 used at the end, so a column added or moved has to change in all of them.
    const QStringList colunas{QStringLiteral("Tipo"), QStringLiteral("dsLancamento"), QStringLiteral("dtEmissao"),
                              QStringLiteral("dsCFOP"), QStringLiteral("nrLote"), QStringLiteral("nrQtd"),
                              QStringLiteral("Saldo"), QStringLiteral("vlUnitario"), QStringLiteral("dsNotaConsignado"),
                              QStringLiteral("Cliente")};
    QRMdRel.defineDados(Dados(colunas, dados));

    const double l = QRMdRel.larguraUtil();
    struct Coluna {
        double x, largura;
        const char* titulo;
        const char* mascara;
        bool direita;
    };
    // The table keeps only pointers into this byte array, so it must outlive the loop that reads
    // them. The loop copies each mask into a QString, and after that the array may go.
    const QByteArray qtd = zv::casas::mascaraQtd(false).toLatin1();
    // The positions are fixed except for the last column, which takes what is left: a usable width
    // of 195 would give it 39.
    const Coluna cols[] = {{0, 14, "Tipo", "", false},          {14, 20, "Nota Fiscal", "", false},
                           {34, 18, "Data", "dd/mm/yyyy", false}, {52, 10, "CFOP", "", false},
                           {62, 16, "Lote", "", false},          {78, 22, "Quantidade", qtd.constData(), true},
                           {100, 16, "Saldo", qtd.constData(), true},     {116, 21, "Valor", "#,##0.00", true},
                           {138, 18, "Origem", "", false},       {156, l - 156, "Código Cliente", "", false}};

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    cab.texto(0, 0.5, 22, 5, QStringLiteral("Período ->")).negrito();
    cab.texto(22, 0.5, 60, 5, de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + ate.toString(QStringLiteral("dd/MM/yyyy")))
        .chamado(QStringLiteral("QRLblPeriodo"));
    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 5);
    QRBand1->nome = QStringLiteral("QRBand1");
    // Each turn adds one title and one detail field, so a field's index in the band equals its
    // column's index. Another element added to the detail band before or inside this loop would
    // break the lookups that follow.
    for (int i = 0; i < int(std::size(cols)); ++i) {
        const Coluna& c = cols[i];
        Elemento& t = cab.texto(c.x, 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& e = QRBand1->campo(c.x, 0, c.largura, 5, colunas.at(i)).comMascara(QString::fromLatin1(c.mascara));
        if (c.direita) {
            t.aDireita();
            e.aDireita();
        }
    }
    cab.linha(0, 12.5, l, 12.5);
    // The customer (code and name) wraps inside the last column: the line grows rather than cut it.
    QRBand1->elementos[9].comQuebra();
    // Index 6 is "Saldo", counting from 0 in the list of columns.
    Elemento* saldo = &QRBand1->elementos[6];
    saldo->chamado(QStringLiteral("QRDBSaldo"));
    // The balance of a line shows only while something is still at the customer.
    saldo->aoImprimir = [](QString& texto, const Registro& r) {
        // The number is taken from the record because the text received is already formatted. A
        // balance of 0 leaves the cell blank, yet the line is still printed and counted.
        if (r.valor(QStringLiteral("Saldo")).toDouble() <= 0)
            texto.clear();
    };

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 1, l, 1);
    s.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.texto(25, 2, 30, 5, QString::number(linhas.size())).chamado(QStringLiteral("QRLblListados"));
    // The total repeats the position and width of the "Saldo" column, 100 and 16, to fall right
    // under it, and has to move if that column does.
    s.texto(100, 2, 16, 5, zv::casas::formataQtd(totalSaldo, false)).aDireita().chamado(QStringLiteral("QRLblTotalSaldo"));
}

#include "moc_RelConsignados.cpp"
