/*
 * Builds the printed service-call reports: the sheet for one call, the list of calls and the list
 * of customers not visited. Each constructor turns typed rows from the reading functions into a
 * Dados table, hands it to QRMdRel and then adds bands whose fields name that table's columns.
 * Those names are the only link between data and layout, so a column must be renamed in both
 * places. Horizontal positions are measured against larguraUtil(), which is therefore read after
 * any paper and margins the report sets itself. The company name and address of the call sheet
 * stay empty during construction and are filled by QRMdRelBeforePrint().
 */
#include "makerlink/chamadostecnicos/relatorios/RelChamado.h"

#include "makerlink/chamadostecnicos/relatorios/LeituraChamados.h"

#include <QSqlDatabase>

using namespace zv::rel;
using namespace zv::chamadostecnicos;

namespace {

// Pattern for comMascara on report fields, with the month in lower case. QDate::toString needs
// capital MM for months, so this constant must not be passed to it.
const QString MascaraDataChamado = QStringLiteral("dd/mm/yyyy");

// The call sheet's rows as report data, the customer's telephones joined by " * ".
Dados dadosFichaChamado(const QSqlDatabase& db, int cdChamado)
{
    // The names are paired with the values of acrescenta below by position, so a new column goes
    // in the same place in both lists.
    Dados d({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("HoraMarcada"), QStringLiteral("Tipo"),
             QStringLiteral("Tecnico"), QStringLiteral("CodigoCli"), QStringLiteral("Cliente"), QStringLiteral("Endereco"),
             QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("TipoCliente"), QStringLiteral("Telefones"),
             QStringLiteral("Contato"), QStringLiteral("Causa"), QStringLiteral("Solucao")});
    for (const LinhaFichaChamado& c : leFichaChamado(db, cdChamado)) {
        // join keeps empty parts, so a street "Rua A" with number "10" and no complement gives
        // "Rua A 10 " with a trailing space.
        const QString endereco = QStringList{c.rua, c.numero, c.complemento}.join(QLatin1Char(' '));
        // The telephones are read separately for each row, by the customer code of that row. The
        // date goes in as a QDate and the kind already as its caption, so only the date needs a
        // mask in the layout.
        d.acrescenta({c.cdChamado, c.data, c.hrMarcada, textoTipoChamado(c.tipo), c.tecnico, c.cdCliente, c.cliente, endereco,
                      c.bairro, c.cidade, c.nmTipo, telefonesCliente(db, c.cdCliente).join(QStringLiteral(" * ")), c.contato,
                      c.causa, c.solucao});
    }
    return d;
}

} // namespace

// Loads the call and lays the whole sheet out in one detail band. A running y, counted from the
// top of the band, places each block under the one before it, so the blocks must stay in this
// order and a change in one height shifts everything below. Half and full page share the layout
// and differ only in paper length, text box height, number of material rows and the space above
// the signatures.
TFrmRelChamado::TFrmRelChamado(const QSqlDatabase& db, const FiltroFichaChamado& filtro, QWidget* parent)
    : TFrmMdRel(parent)
    , tipoImpressao(int(filtro.folha))
{
    setObjectName(QStringLiteral("FrmRelChamado"));
    setWindowTitle(QStringLiteral("Impressâo de Chamado"));
    const bool meia = filtro.folha == FolhaChamado::Meia;
    QRMdRel.titulo = QStringLiteral("Chamado Técnico");
    // Paper and margins come before larguraUtil() is read: 213 mm less two margins of 10 mm leaves
    // 193 mm for l. The same margins leave 129.5 mm of height on the half page and 215.8 mm on the
    // full page.
    QRMdRel.definePapel(QSizeF(213.0, meia ? 149.5 : 235.8));
    QRMdRel.margens = QMarginsF(10, 10, 10, 10);
    // An empty result can really occur here, for instance when the call's technician has no
    // employee row.
    QRMdRel.imprimeVazio = false;
    // The sheet carries its own header: the base's page header does not print.
    QRB1->visivel = false;
    QRMdRel.defineDados(dadosFichaChamado(db, filtro.cdChamado));

    const double l = QRMdRel.larguraUtil();
    // Height of the two text boxes: two lines whole on the half page, six on the full page.
    const double memo = meia ? 11 : 30;
    // Blank rows of the materials table, not counting its heading row.
    const int linhasMateriais = meia ? 3 : 10;
    // The height of 10 is provisional; the last statement of the constructor replaces it once y is
    // known.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 10);
    d.nome = QStringLiteral("QRBandFicha");
    // Each row is a complete sheet, so a customer with two addresses gives two pages, each
    // starting on new paper.
    d.quebraPaginaAntes = true;

    // Captions and values share the height of 4.5, which fits the step of 5 between lines. Both
    // helpers return the element so that a call can go on setting it, as the date field does with
    // its mask.
    const auto rotulo = [&d](double x, double y, double w, const QString& t) -> Elemento& {
        return d.texto(x, y, w, 4.5, t).negrito().tamanhoFonte(7);
    };
    const auto campo = [&d](double x, double y, double w, const QString& coluna, const char* nome) -> Elemento& {
        return d.campo(x, y, w, 4.5, coluna).tamanhoFonte(8).chamado(QString::fromLatin1(nome));
    };

    // Header.
    m_empresa = &d.texto(0, 0, l, 5.5, QString()).negrito().tamanhoFonte(11).chamado(QStringLiteral("QRLblNmEmpresa"));
    // This pointer and m_empresa are kept for QRMdRelBeforePrint(), so both elements must stay at
    // the same address while the rest of the band is added.
    m_endereco = &d.texto(0, 5.5, l, 4.5, QString()).tamanhoFonte(8).chamado(QStringLiteral("QRLblEndereco"));
    d.texto(0, 10.5, l, 6, QStringLiteral("Chamado Técnico")).negrito().tamanhoFonte(12).centralizado().chamado(QStringLiteral("QRLblTituloFicha"));
    d.linha(0, 17, l, 17);

    // The call.
    double y = 18;
    rotulo(0, y, 20, QStringLiteral("Nº Chamado"));
    campo(20, y, 22, QStringLiteral("Numero"), "QRDBNumero");
    rotulo(44, y, 10, QStringLiteral("Data"));
    campo(54, y, 22, QStringLiteral("Data"), "QRDBData").comMascara(MascaraDataChamado);
    rotulo(80, y, 22, QStringLiteral("Hora Marcada"));
    campo(102, y, 20, QStringLiteral("HoraMarcada"), "QRDBHoraMarcada");
    rotulo(126, y, 10, QStringLiteral("Tipo"));
    campo(136, y, l - 136, QStringLiteral("Tipo"), "QRDBTipo");
    y += 5;
    rotulo(0, y, 20, QStringLiteral("Técnico"));
    campo(20, y, 70, QStringLiteral("Tecnico"), "QRDBTecnico");
    rotulo(92, y, 22, QStringLiteral("Cod.   Cliente"));
    campo(114, y, 14, QStringLiteral("CodigoCli"), "QRDBCodigoCli");
    campo(128, y, l - 128, QStringLiteral("Cliente"), "QRDBCliente");
    y += 5;
    // Street with number and complement, district and city of their largest lengths do not fit one
    // line: the city opens the next one, beside the customer type.
    campo(0, y, 100, QStringLiteral("Endereco"), "QRDBEndereco");
    campo(102, y, l - 102, QStringLiteral("Bairro"), "QRDBBairro");
    y += 5;
    campo(0, y, 70, QStringLiteral("Cidade"), "QRDBCidade");
    rotulo(72, y, 10, QStringLiteral("Tipo:"));
    campo(82, y, l - 82, QStringLiteral("TipoCliente"), "QRDBTipoCliente");
    y += 5;
    rotulo(0, y, 10, QStringLiteral("Tel.:"));
    campo(10, y, l - 10, QStringLiteral("Telefones"), "QRLblTelefone");
    y += 5;
    rotulo(0, y, 22, QStringLiteral("Solicitante:"));
    campo(22, y, l - 22, QStringLiteral("Contato"), "QRDBContato");
    y += 5.5;

    // The requested service and the solution, each in its box, whole: a longer text grows its box
    // and the sheet, and moves what stands below it down.
    const auto caixa = [&](const QString& titulo, const QString& coluna, const char* nome) {
        // y is captured by reference: each call draws at the current position and moves it on, so
        // the order of the calls is the order on paper.
        rotulo(0, y, 30, titulo);
        Elemento& moldura = d.retangulo(30, y, l - 30, memo).chamado(QStringLiteral("QRShape") + QString::fromLatin1(nome));
        // The text sits inside its frame by 1 at the sides and 0.5 above and below: it runs from
        // 31 to l - 1, and is 10 high in the half page's box of 11.
        Elemento& texto = d.campo(31, y + 0.5, l - 32, memo - 1, coluna)
                              .tamanhoFonte(8)
                              .alinhado(Qt::AlignLeft | Qt::AlignTop)
                              .chamado(QString::fromLatin1(nome));
        d.quebraEmpurrando(texto);
        // The frame has to be tied to the text, because it is the text that grows; a frame of
        // fixed height would be overrun by a long solution.
        moldura.emoldura(texto);
        y += memo + 1;
    };
    caixa(QStringLiteral("Serviço Solicitado"), QStringLiteral("Causa"), "QRDBCausa");
    caixa(QStringLiteral("Solução"), QStringLiteral("Solucao"), "QRDBSolucao");

    // Filled in by hand at the visit.
    const double q = l / 4;
    const QStringList visita{QStringLiteral("Data Chegada:"), QStringLiteral("Hora Chegada:"), QStringLiteral("Data Saída:"),
                             QStringLiteral("Hora Saída:")};
    // Four equal quarters, each a caption of 22 and a box that stops 2 short of the next quarter.
    // With l = 193, q is 48.25: the second caption starts at 48.25 and its box runs from 70.25 to
    // 94.5.
    for (int i = 0; i < visita.size(); ++i) {
        rotulo(i * q, y, 22, visita.at(i));
        d.retangulo(i * q + 22, y, q - 24, 4.5);
    }
    y += 6;

    // Materials.
    const QList<std::pair<QString, double>> colunas{{QStringLiteral("Código"), 22},
                                                     {QStringLiteral("Descrição"), l - 22 - 24 - 28 - 28},
                                                     {QStringLiteral("Quantidade"), 24},
                                                     {QStringLiteral("Valor Unitário"), 28},
                                                     {QStringLiteral("Valor Total"), 28}};
    const double altLinha = 4;
    // One row more than linhasMateriais for the headings: 4 x (3 + 1) = 16 high on the half page
    // and 4 x (10 + 1) = 44 on the full page. The description column takes what the fixed widths
    // leave, 193 - 102 = 91, so the columns end exactly at the right edge.
    d.retangulo(0, y, l, altLinha * (linhasMateriais + 1));
    double x = 0;
    for (const auto& [titulo, largura] : colunas) {
        d.texto(x + 1, y, largura - 2, altLinha, titulo).negrito().tamanhoFonte(7);
        // The first column needs no line of its own, since the rectangle already draws the left
        // edge.
        if (x > 0)
            d.linha(x, y, x, y + altLinha * (linhasMateriais + 1));
        x += largura;
    }
    // Starts at 1 to put the first rule under the headings and stops before the bottom edge, which
    // belongs to the rectangle: rules at 4, 8 and 12 on the half page.
    for (int i = 1; i <= linhasMateriais; ++i)
        d.linha(0, y + i * altLinha, l, y + i * altLinha);
    y += altLinha * (linhasMateriais + 1) + 1;
    // The visit fee beside the total; without "Gera financeiro?" both captions are empty.
    d.texto(0, y, 28, 5, filtro.geraFinanceiro ? QStringLiteral("Visita técnica") : QString())
        .negrito()
        .tamanhoFonte(8)
        .chamado(QStringLiteral("QRLblVisita"));
    // The amount is a fixed caption, not read from the call, and it is not added into the total,
    // whose box stays blank.
    d.texto(28, y, 24, 5, filtro.geraFinanceiro ? QStringLiteral("R$ 40,00") : QString())
        .tamanhoFonte(8)
        .chamado(QStringLiteral("QRLblValorVisita"));
    d.texto(l - 56, y, 18, 5, QStringLiteral("TOTAL R$")).negrito().tamanhoFonte(8);
    d.retangulo(l - 38, y, 38, 5);
    y += 6.5;

    // What the customer confirms.
    d.texto(0, y, l, 4, QStringLiteral("Após os testes realizados com o(s) equipamento(s) o cliente está ciente de que:"))
        .tamanhoFonte(7);
    y += 4;
    for (const QString& t : {QStringLiteral("(   ) O equipamento está OK.;"), QStringLiteral("(   ) O equipamento continua com o defeito reclamado;"),
                             QStringLiteral("(   ) O equipamento funciona com pendência;")}) {
        d.texto(4, y, l - 4, 3.5, t).tamanhoFonte(7);
        y += 3.5;
    }
    y += 0.5;
    d.texto(0, y, l, 4, QStringLiteral("A assinatura do cliente neste documento confirma o serviço e autoriza seu faturamento"))
        .tamanhoFonte(7);
    // Room to sign above the lines; the half page can spare only 7.
    y += meia ? 7 : 12;
    // Two lines of equal length with a gap of 20 between them: with l = 193 each is 86.5 long and
    // the second starts at 106.5.
    const double ass = (l - 20) / 2;
    d.linha(0, y, ass, y);
    d.linha(ass + 20, y, l, y);
    d.texto(0, y + 0.5, ass, 4, QStringLiteral("Técnico")).centralizado().tamanhoFonte(7);
    d.texto(ass + 20, y + 0.5, ass, 4, QStringLiteral("Cliente")).centralizado().tamanhoFonte(7);
    // The caption under the signatures ends at y + 4.5. On the half page y is 124 here, giving a
    // band of 129 in the 129.5 available, so adding even one line there means taking the space
    // from another block. The full page reaches 200 of 215.8.
    d.altura = y + 5;
}

// Fills the two header texts left empty by the constructor, from the first row of ADOQryConfig. It
// uses both pointers unchecked, which holds because the constructor sets them unconditionally.
void TFrmRelChamado::QRMdRelBeforePrint()
{
    m_empresa->texto = ADOQryConfig.valor(0, QStringLiteral("nmEmpresa")).toString();
    m_endereco->texto = ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
}

namespace {

// The call list's title, filter line and headings by option.
struct TextosRelChamados {
    QString titulo;
    // Empty when the option has no filter; the report then drops the filter line and uses a lower
    // heading band.
    QString filtro;
    QString primeiraColuna;
    QString segundaColuna;
    bool nomeDoTecnico = false; // the second column shows the technician instead of the customer
    // Empties the status cells of the rows; the column and its heading remain.
    bool semStatus = false;
};

// Chooses all option-dependent wording in one place, so headings and row contents follow the same
// choice. For customer "X" and technician "Y" the combined option gives the filter line "Cliente e
// Técnico ->X e Y".
TextosRelChamados textosRelChamados(const FiltroRelChamados& f)
{
    switch (f.opcao) {
    case OpcaoRelChamados::Cliente:
        return {QStringLiteral("Por Cliente"), QStringLiteral("Cliente ->") + f.nmCliente, QStringLiteral("NºChamado"),
                QStringLiteral("Técnico"), true, false};
    case OpcaoRelChamados::Tecnico:
        return {QStringLiteral("Por Técnico"), QStringLiteral("Técnico ->") + f.nmTecnico, QStringLiteral("NºChamado"),
                QStringLiteral("Cliente"), false, true};
    case OpcaoRelChamados::ClienteTecnico:
        return {QStringLiteral("Por Cliente e Técnico"),
                QStringLiteral("Cliente e Técnico ->") + f.nmCliente + QStringLiteral(" e ") + f.nmTecnico,
                QStringLiteral("NºChamado"), QStringLiteral("Cliente"), false, false};
    case OpcaoRelChamados::TipoClienteVisitados:
        return {QStringLiteral("Por Tipo de Cliente"), QStringLiteral("Tipo de Cliente ->") + f.primeiroTipo,
                QStringLiteral("Nº Chamado"), QStringLiteral("Cliente"), false, false};
    case OpcaoRelChamados::Todos:
        break;
    }
    return {QStringLiteral("Todos"), QString(), QStringLiteral("Chamado"), QStringLiteral("Cliente"), false, false};
}

} // namespace

// Builds the call list: the texts for the option are chosen first because they decide what goes
// into the rows, the height of the heading band and the column captions.
TFrmRelConsChamado::TFrmRelConsChamado(const QSqlDatabase& db, const FiltroRelChamados& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelConsChamado"));
    setWindowTitle(QStringLiteral("Relatório de Chamdos"));
    const TextosRelChamados t = textosRelChamados(filtro);
    QRMdRel.titulo = t.titulo;
    QRLblTitulo->texto = t.titulo;

    Dados d({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Contato"),
             QStringLiteral("DataSaida"), QStringLiteral("Status"), QStringLiteral("Solucao")});
    // The column "Nome" carries either the technician or the customer, so the layout below needs
    // no case for it.
    for (const LinhaChamado& c : leRelChamados(db, filtro))
        d.acrescenta({c.cdChamado, c.data, t.nomeDoTecnico ? c.tecnico : c.cliente, c.contato, c.dtSaida,
                      t.semStatus ? QString() : textoStatusChamado(c.status), c.solucao});
    QRMdRel.defineDados(d);

    const double l = QRMdRel.larguraUtil();
    // x and width of the eight columns.
    const double x[] = {0, 18, 37, 92, 124, 130, 150, 172};
    const double w[] = {17, 18, 54, 31, 5, 19, 21, l - 172};
    Banda& c = QRMdRel.banda(TipoBanda::CabecalhoColunas, t.filtro.isEmpty() ? 7 : 13);
    double y = 0.5;
    if (!t.filtro.isEmpty()) {
        c.texto(0, y, l, 5, t.filtro).negrito().chamado(QStringLiteral("QRLblFiltro"));
        y += 6;
    }
    // Runs parallel to x and w, as the loop indexes all three with the same i. The fifth entry is
    // blank: that narrow column is only a gap, and the detail band puts no field in it.
    const QStringList titulos{t.primeiraColuna, QStringLiteral("Data"), t.segundaColuna, QStringLiteral("Solicitante"),
                              QString(), QStringLiteral("Data"), QStringLiteral("Fechamento"), QStringLiteral("Status")};
    for (int i = 0; i < titulos.size(); ++i)
        c.texto(x[i], y, w[i], 5, titulos.at(i)).negrito().chamado(QStringLiteral("QRLblColuna%1").arg(i + 1));
    // y has moved down by 6 if a filter line was printed, so the rule falls at 6.3 in the band of
    // 7 or at 12.3 in the band of 13.
    c.linha(0, y + 5.8, l, y + 5.8);

    // The row takes two detail bands, this one for the columns and the next for the solution.
    // Keeping them apart lets a long solution wrap over nearly the full width.
    Banda& b = QRMdRel.banda(TipoBanda::Detalhe, 5);
    b.campo(x[0], 0, w[0], 5, QStringLiteral("Numero")).chamado(QStringLiteral("QRDBNumero"));
    b.campo(x[1], 0, w[1], 5, QStringLiteral("Data")).comMascara(MascaraDataChamado);
    // A name of the column's full length wraps in its column rather than lose its end.
    b.campo(x[2], 0, w[2], 5, QStringLiteral("Nome")).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRDBNome"));
    b.campo(x[3], 0, w[3], 5, QStringLiteral("Contato"));
    b.campo(x[5], 0, w[5], 5, QStringLiteral("Data")).comMascara(MascaraDataChamado);
    b.campo(x[6], 0, w[6], 5, QStringLiteral("DataSaida")).comMascara(MascaraDataChamado);
    b.campo(x[7], 0, w[7], 5, QStringLiteral("Status")).chamado(QStringLiteral("QRDBStatus"));
    // The solution across the page under its call.
    Banda& m = QRMdRel.banda(TipoBanda::Detalhe, 5);
    m.campo(x[1], 0, l - x[1], 5, QStringLiteral("Solucao")).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemoSolucao"));
}

// Builds the list of customers not visited, on its own paper and margins, so the inherited header
// has to be fitted to the new width before the columns are placed.
TFrmRelChamadoN::TFrmRelChamadoN(const QSqlDatabase& db, const FiltroNaoVisitados& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelChamadoN"));
    setWindowTitle(QStringLiteral("Relatório de clientes não visitados"));
    QRMdRel.titulo = QStringLiteral("Clientes não visitados");
    QRMdRel.definePapel(Papel::Carta);
    // Taken after the paper and before the margins, so that l - antes below is just the width
    // gained or lost by changing the margins.
    const double antes = QRMdRel.larguraUtil();
    // QMarginsF takes left, top, right and bottom, so the side margins are 10 and 7.
    QRMdRel.margens = QMarginsF(10, 2, 7, 15);
    const double l = QRMdRel.larguraUtil();
    // The base header across the wider page, without its date, time and page number.
    for (Elemento* e : {QRShape1, QRLblTitulo})
        e->ret.setWidth(e->ret.width() + l - antes);
    for (Elemento* e : {QRLblPagina, QRSysData1, QRSysData2})
        e->visivel = false;
    QRLblTitulo->texto = QStringLiteral("Clientes não visitados");

    Dados d({QStringLiteral("Codigo"), QStringLiteral("Cliente"), QStringLiteral("UltimaVisita"), QStringLiteral("Motivo"),
             QStringLiteral("Solucao")});
    // An invalid date, as for a customer with no call at all, goes in as an empty QVariant, so the
    // cell holds no value instead of a broken date.
    for (const LinhaNaoVisitado& c : leNaoVisitados(db, filtro))
        d.acrescenta({c.cdPessoa, c.nome, c.ultimaVisita.isValid() ? QVariant(c.ultimaVisita) : QVariant(), c.motivo, c.solucao});
    QRMdRel.defineDados(d);

    // The first three columns are fixed and the last two halve what remains to the right of 98. If
    // l were 198, Motivo would start at 98 with width 49 and Solucao at 148 with width 50; each
    // column ends 1 before the next.
    const double x[] = {0, 16, 76, 98, 98 + (l - 98) / 2};
    const double w[] = {15, 59, 21, (l - 98) / 2 - 1, (l - 98) / 2};
    // The height of 13 holds the period from 0.5 to 5.5, the headings from 6.5 to 11.5 and the
    // rule at 12.
    Banda& c = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    c.texto(0, 0.5, l, 5,
            QStringLiteral("Período: ") + filtro.periodo.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                filtro.periodo.fim.toString(QStringLiteral("dd/MM/yyyy")))
        .negrito()
        .chamado(QStringLiteral("QrlPeriodo"));
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Última visita"),
                              QStringLiteral("Motivo"), QStringLiteral("Solução")};
    for (int i = 0; i < titulos.size(); ++i)
        c.texto(x[i], 6.5, w[i], 5, titulos.at(i)).negrito();
    c.linha(0, 12, l, 12);

    Banda& b = QRMdRel.banda(TipoBanda::Detalhe, 5);
    // Motivo and Solucao can wrap to several lines; aligning every cell to the top keeps code,
    // name and date level with their first line.
    const Qt::Alignment topo = Qt::AlignLeft | Qt::AlignTop;
    b.campo(x[0], 0, w[0], 5, QStringLiteral("Codigo")).alinhado(topo).chamado(QStringLiteral("QRDBCodigo"));
    b.campo(x[1], 0, w[1], 5, QStringLiteral("Cliente")).alinhado(topo).chamado(QStringLiteral("QRDBCliente"));
    b.campo(x[2], 0, w[2], 5, QStringLiteral("UltimaVisita")).comMascara(MascaraDataChamado).alinhado(topo).chamado(QStringLiteral("QRLblUltimaVisita"));
    b.campo(x[3], 0, w[3], 5, QStringLiteral("Motivo")).comQuebra().alinhado(topo).chamado(QStringLiteral("QRLblMotivo"));
    b.campo(x[4], 0, w[4], 5, QStringLiteral("Solucao")).comQuebra().alinhado(topo).chamado(QStringLiteral("QRLblSolucao"));
}

#include "moc_RelChamado.cpp"
