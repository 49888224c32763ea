/*
 * Builds three printable service-call reports: a form sheet for one call, a listing by customer,
 * technician or both, and a listing of the calls that pass a wider filter. Each constructor
 * follows the same path: it sets the titles, fills a Dados table with named columns from a
 * database read, hands it to QRMdRel with defineDados, then creates bands whose fields refer to
 * those column names. The calls are therefore read at construction, before any layout. Only the
 * form sheet adds something later, when QRMdRelBeforePrint writes the company heading through two
 * element pointers kept by the constructor.
 */
#include "makerlink/chamadostecnicos/relatorios/RelChamadoBramvista.h"

#include "makerlink/chamadostecnicos/relatorios/LeituraChamados.h"

#include <QSqlDatabase>

using namespace zv::rel;
using namespace zv::chamadostecnicos;

namespace {

// Goes only to comMascara of the report fields. It is not interchangeable with the format in
// dataCurta: QDate::toString needs upper-case MM for the month.
const QString MascaraDataBramvista = QStringLiteral("dd/mm/yyyy");

// An invalid date gives an empty string, so a period with an unset end prints nothing in that
// place.
QString dataCurta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Lays the sheet out from top to bottom on a single detail band, with y as the running vertical
// position. Changing the height of one block means changing the step after it, because everything
// below is placed from y.
TFrmRelChamadoBramvista::TFrmRelChamadoBramvista(const QSqlDatabase& db, int cdChamado, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelChamadoBramvista"));
    setWindowTitle(QStringLiteral("Impressâo de Chamado"));
    QRMdRel.titulo = QStringLiteral("Chamado Técnico");
    QRMdRel.imprimeVazio = false;
    // The base's page number, date and title do not print: the sheet carries its own header.
    QRB1->visivel = false;

    // The values given to acrescenta are matched to these names by position, so both lists must
    // change together. The boxes further down find their value by the name.
    Dados dados({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("HoraMarcada"), QStringLiteral("Tipo"),
                 QStringLiteral("Tecnico"), QStringLiteral("Cliente"), QStringLiteral("TipoCliente"), QStringLiteral("Contato"),
                 QStringLiteral("Endereco"), QStringLiteral("Complemento"), QStringLiteral("Telefone"), QStringLiteral("Causa")});
    // The telephones are looked up for each row by customer code. value(0) takes the first one and
    // gives a default value, not an out-of-range access, when the customer has none.
    for (const LinhaFichaChamado& c : leFichaChamado(db, cdChamado)) {
        const QString endereco = QStringList{c.rua, c.bairro, c.cidade}.join(QStringLiteral(", "));
        dados.acrescenta({c.cdChamado, c.data, c.hrMarcada, textoTipoChamado(c.tipo), c.tecnico, c.cliente, c.nmTipo, c.contato,
                          endereco, c.complemento, telefonesCliente(db, c.cdCliente).value(0), c.causa});
    }
    QRMdRel.defineDados(dados);

    // The rightmost boxes take their width from l minus their left edge, so they end at the right
    // margin. The widest such offset is 111, so the usable width must be larger than that.
    const double l = QRMdRel.larguraUtil();
    // The height of 10 is provisional: the last statement of the constructor replaces it with the
    // height really used.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 10);
    d.nome = QStringLiteral("QRBandFicha");
    d.quebraPaginaAntes = true;
    // Both heading elements are created with empty text and their addresses kept, because
    // QRMdRelBeforePrint fills them in. They have to stay in this band for as long as the form can
    // print.
    m_empresa = &d.texto(0, 0, l, 6.5, QString()).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblNmEmpresa"));
    m_endereco = &d.texto(0, 6.5, l, 5, QString()).chamado(QStringLiteral("QRLblEndereco"));
    d.texto(0, 13, l, 7, QStringLiteral("Chamado Técnico")).negrito().tamanhoFonte(13).centralizado();

    // Framed boxes: the caption small at the top, the value under it.
    const auto caixa = [&d](double x, double y, double w, const QString& titulo, const QString& coluna, const char* nome,
                            const QString& mascara = {}) {
        // Each box is 10 high. The caption takes 0.3 to 3.8 and the value 4 to 9.5, both inset by
        // 1 at the sides, so neither touches the frame or the other.
        d.retangulo(x, y, w, 10);
        d.texto(x + 1, y + 0.3, w - 2, 3.5, titulo).tamanhoFonte(6.5).negrito();
        Elemento& e = d.campo(x + 1, y + 4, w - 2, 5.5, coluna).tamanhoFonte(9).chamado(QString::fromLatin1(nome));
        // Without a mask argument the field keeps its default formatting; of the boxes below, just
        // the date passes one.
        if (!mascara.isEmpty())
            e.comMascara(mascara);
    };
    // Rows advance by 12, the box height plus a gap of 2. The columns also keep gaps of 2: 0 to
    // 35, 37 to 72, 74 to 109, and 111 to the margin.
    double y = 22;
    caixa(0, y, 35, QStringLiteral("Nº Chamado"), QStringLiteral("Numero"), "QRDBNumero");
    caixa(37, y, 35, QStringLiteral("Data"), QStringLiteral("Data"), "QRDBData", MascaraDataBramvista);
    caixa(74, y, 35, QStringLiteral("Hora Marcada"), QStringLiteral("HoraMarcada"), "QRDBHoraMarcada");
    caixa(111, y, l - 111, QStringLiteral("Tipo"), QStringLiteral("Tipo"), "QRDBTipo");
    y += 12;
    caixa(0, y, 72, QStringLiteral("Técnico"), QStringLiteral("Tecnico"), "QRDBTecnico");
    caixa(74, y, l - 74, QStringLiteral("Cliente"), QStringLiteral("Cliente"), "QRDBCliente");
    y += 12;
    caixa(0, y, 72, QStringLiteral("Tipo:"), QStringLiteral("TipoCliente"), "QRDBTipoCliente");
    caixa(74, y, l - 74, QStringLiteral("Solicitante:"), QStringLiteral("Contato"), "QRDBContato");
    y += 12;
    caixa(0, y, l, QStringLiteral("(Endereço, Bairro, Cidade)"), QStringLiteral("Endereco"), "QRDBEndereco");
    y += 12;
    // A width of 109 spans the first three columns with their gaps (35 + 2 + 35 + 2 + 35), so the
    // telephone box lines up under the call type.
    caixa(0, y, 109, QStringLiteral("Complemento:"), QStringLiteral("Complemento"), "QRDBComplemento");
    caixa(111, y, l - 111, QStringLiteral("Telefone"), QStringLiteral("Telefone"), "QRLabel13");
    y += 13;

    d.texto(0, y, l, 5, QStringLiteral("Serviço Solicitado")).negrito();
    y += 5;
    // The frame is kept by reference because emoldura below ties it to the text. The text sits 1
    // inside it on each side, hence 28 high in a frame of 30.
    Elemento& moldura = d.retangulo(0, y, l, 30).chamado(QStringLiteral("QRShapeCausa"));
    // The requested service whole: a longer one grows its box and the sheet, and moves the solution
    // box down.
    Elemento& causa = d.campo(1, y + 1, l - 2, 28, QStringLiteral("Causa")).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemoCausa"));
    d.quebraEmpurrando(causa);
    moldura.emoldura(causa);
    // This step covers the frame's starting height of 30 and a gap of 2. Positions from here on
    // are those of a short text; quebraEmpurrando deals with a longer one.
    y += 32;
    // Filled in by hand at the visit.
    d.texto(0, y, l, 5, QStringLiteral("Solução")).negrito();
    y += 5;
    d.retangulo(0, y, l, 40);
    y += 42;
    // The four visit entries share the width equally: a caption of 22, a box of q - 24 and a gap
    // of 2. With l = 190, q is 47.5 and each box is 23.5 wide.
    const double q = l / 4;
    const QStringList visita{QStringLiteral("Data Chegada:"), QStringLiteral("Hora Chegada:"), QStringLiteral("Data Saída:"),
                             QStringLiteral("Hora Saída:")};
    for (int i = 0; i < visita.size(); ++i) {
        d.texto(i * q, y, 22, 5, visita.at(i)).negrito().tamanhoFonte(7);
        d.retangulo(i * q + 22, y, q - 24, 5);
    }
    y += 9;
    d.texto(0, y, l, 5, QStringLiteral("Após os testes realizados com o(s) equipamento(s) o cliente está ciente de que:"));
    y += 6;
    for (const QString& t : {QStringLiteral("(   ) O equipamento está OK.;"), QStringLiteral("(   ) O equipamento continua com o defeito reclamado;"),
                             QStringLiteral("(   ) O equipamento funciona com pendência;")}) {
        d.texto(5, y, l - 5, 5, t);
        y += 5;
    }
    y += 3;
    d.texto(0, y, l, 5, QStringLiteral("A assinatura do cliente neste documento confirma o serviço "));
    // The sentence above takes 5 of these 18, which leaves 13 of blank space for signing above the
    // lines.
    y += 18;
    // Two equal lines with 30 between them: for l = 190 each is 80 long, from 0 to 80 and from 110
    // to 190.
    const double ass = (l - 30) / 2;
    d.linha(0, y, ass, y);
    d.linha(ass + 30, y, l, y);
    d.texto(0, y + 0.5, ass, 5, QStringLiteral("Técnico")).centralizado();
    d.texto(ass + 30, y + 0.5, ass, 5, QStringLiteral("Cliente")).centralizado();
    // The band ends just under the signature captions, which reach y + 5.5. With the steps above,
    // y is 218 here and the height 224.
    d.altura = y + 6;
}

// Takes the company name and address from the first row of ADOQryConfig at print time, not at
// construction. It writes through m_empresa and m_endereco, so the constructor must have created
// both elements.
void TFrmRelChamadoBramvista::QRMdRelBeforePrint()
{
    m_empresa->texto = ADOQryConfig.valor(0, QStringLiteral("nmEmpresa")).toString();
    m_endereco->texto = ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
}

// The chosen option decides three things together: the title, the filter line above the column
// headings and whether the status is filled in. The rows come from leListagemEmail with the same
// filter.
TFrmRelConsChamadoBramvista::TFrmRelConsChamadoBramvista(const QSqlDatabase& db, const FiltroListagemEmail& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelConsChamadoBramvista"));
    setWindowTitle(QStringLiteral("Relatório de Chamdos"));
    QString titulo;
    QString linhaFiltro;
    // There is no default branch: an option added to the enumeration would print with an empty
    // title and filter line until it gets a case here.
    switch (filtro.opcao) {
    case OpcaoListagemEmail::Cliente:
        titulo = QStringLiteral("Por Cliente");
        linhaFiltro = QStringLiteral("Cliente ->  ") + filtro.nmCliente;
        break;
    case OpcaoListagemEmail::Tecnico:
        titulo = QStringLiteral("Por Técnico");
        linhaFiltro = QStringLiteral("Técnico ->  ") + filtro.nmTecnico;
        break;
    case OpcaoListagemEmail::ClienteTecnico:
        titulo = QStringLiteral("Por Cliente e Técnico");
        linhaFiltro = QStringLiteral("Cliente e Técnico ->  ") + filtro.nmCliente + QStringLiteral(" e ") + filtro.nmTecnico;
        break;
    }
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    // In the listing by technician the status values are left empty, while the column and its
    // heading stay, so the layout is the same for the three options.
    const bool semStatus = filtro.opcao == OpcaoListagemEmail::Tecnico;

    Dados d({QStringLiteral("Data"), QStringLiteral("Tecnico"), QStringLiteral("Contato"), QStringLiteral("Status"),
             QStringLiteral("Solucao"), QStringLiteral("Causa")});
    for (const LinhaChamado& c : leListagemEmail(db, filtro))
        d.acrescenta({c.data, c.tecnico, c.contato, semStatus ? QString() : textoStatusChamado(c.status), c.solucao, c.causa});
    QRMdRel.defineDados(d);

    const double l = QRMdRel.larguraUtil();
    // Left edges and widths go in pairs by index, with a gap of 1 between columns. Solution and
    // cause split what remains after 104: for l = 190 they start at 104 and 147, with widths 42
    // and 43.
    const double x[] = {0, 19, 56, 86, 104, 104 + (l - 104) / 2};
    const double w[] = {18, 36, 29, 17, (l - 104) / 2 - 1, (l - 104) / 2};
    Banda& c = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    c.texto(0, 0.5, l, 5, linhaFiltro).negrito().chamado(QStringLiteral("QRLblFiltro"));
    // The order must match x and w, since the loop uses one index for the three.
    const QStringList titulos{QStringLiteral("Data"), QStringLiteral("Técnico"), QStringLiteral("Solicitante"), QStringLiteral("Status"),
                              QStringLiteral("Solução"), QStringLiteral("Causa")};
    for (int i = 0; i < titulos.size(); ++i)
        c.texto(x[i], 6.5, w[i], 5, titulos.at(i)).negrito();
    c.linha(0, 12, l, 12);

    Banda& b = QRMdRel.banda(TipoBanda::Detalhe, 5);
    b.campo(x[0], 0, w[0], 5, QStringLiteral("Data")).comMascara(MascaraDataBramvista).chamado(QStringLiteral("QRDBData"));
    // A name of the column's full length wraps in its column rather than lose its end.
    b.campo(x[1], 0, w[1], 5, QStringLiteral("Tecnico")).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRDBTecnico"));
    b.campo(x[2], 0, w[2], 5, QStringLiteral("Contato"));
    b.campo(x[3], 0, w[3], 5, QStringLiteral("Status")).chamado(QStringLiteral("QRDBStatus"));
    b.campo(x[4], 0, w[4], 5, QStringLiteral("Solucao")).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemoSolucao"));
    b.campo(x[5], 0, w[5], 5, QStringLiteral("Causa")).comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRMemoCausa"));
}

namespace {

// "Chamados " with the words of the list page's filters and the period.
QString tituloListaChamados(const FiltroListaChamados& f)
{
    // A filter value with no branch here adds no word. The pieces carry their own blanks, so open,
    // private and corrective calls give "Chamados  abertos  privado  corretivos ** Período: "
    // before the dates.
    QString t = QStringLiteral("Chamados ");
    if (f.situacao == SituacaoLista::Abertos)
        t += QStringLiteral(" abertos ");
    else if (f.situacao == SituacaoLista::Baixados)
        t += QStringLiteral(" baixados ");
    else if (f.situacao == SituacaoLista::Cancelados)
        t += QStringLiteral(" cancelados");
    if (f.classe == ClasseCliente::Privado)
        t += QStringLiteral(" privado ");
    else if (f.classe == ClasseCliente::Publico)
        t += QStringLiteral(" público ");
    if (f.tipo == TipoChamadoFiltro::Preventivo)
        t += QStringLiteral(" preventivos ");
    else if (f.tipo == TipoChamadoFiltro::Corretivo)
        t += QStringLiteral(" corretivos ");
    return t + QStringLiteral("** Período: ") + dataCurta(f.periodo.inicio) + QStringLiteral(" à ") + dataCurta(f.periodo.fim);
}

} // namespace

// One filter serves twice: leListaChamados selects the rows with it and tituloListaChamados
// describes it in the heading, so the printed words and the printed rows come from the same
// values.
TFrmrelListaChamadoBramvista::TFrmrelListaChamadoBramvista(const QSqlDatabase& db, const FiltroListaChamados& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmrelListaChamadoBramvista"));
    setWindowTitle(QStringLiteral("Listagem dos chamados"));
    QRMdRel.titulo = QStringLiteral("Listagem dos chamados");
    QRLblTitulo->texto = QStringLiteral("Listagem dos chamados");

    // Numero has no column on paper; it is carried in the data for the count in the summary band.
    Dados d({QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("HoraChegada"),
             QStringLiteral("HoraSaida"), QStringLiteral("HoraEncerra"), QStringLiteral("Tecnico"), QStringLiteral("Tipo"),
             QStringLiteral("PubPri")});
    // Class "I" prints as private; every other value, an empty one included, prints as public.
    for (const LinhaListaChamado& c : leListaChamados(db, filtro))
        d.acrescenta({c.cdChamado, c.cliente, c.data, c.hrMarcada, c.hrChegada, c.hrSaida, c.hrEncerramento, c.tecnico,
                      textoTipoChamadoCurto(c.tipo), c.publicoPrivado == QLatin1String("I") ? QStringLiteral(" Pri") : QStringLiteral("Pub")});
    QRMdRel.defineDados(d);

    const double l = QRMdRel.larguraUtil();
    // Nine columns with a gap of 1 between them, for example 0 + 43 + 1 = 44. The last one takes
    // the rest of the width, which must exceed 181.
    const double x[] = {0, 44, 62, 77, 93, 108, 124, 166, 181};
    const double w[] = {43, 17, 14, 15, 14, 15, 41, 14, l - 181};
    Banda& c = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    c.texto(0, 0.5, l, 5, tituloListaChamados(filtro)).negrito().chamado(QStringLiteral("QRLblTituloLista"));
    const QStringList titulos{QStringLiteral("Cliente"), QStringLiteral("Data"),     QStringLiteral("Hora"),
                              QStringLiteral("Chegada"), QStringLiteral("Saída"),    QStringLiteral("Encerra"),
                              QStringLiteral("Técnico"), QStringLiteral("Tipo"),     QStringLiteral("Pub/Pri")};
    for (int i = 0; i < titulos.size(); ++i)
        c.texto(x[i], 6.5, w[i], 5, titulos.at(i)).negrito();
    c.linha(0, 12, l, 12);

    Banda& b = QRMdRel.banda(TipoBanda::Detalhe, 5);
    // The arrival, departure and closing times are named as the times they hold.
    const QStringList colunas{QStringLiteral("Cliente"),     QStringLiteral("Data"),      QStringLiteral("Hora"),
                              QStringLiteral("HoraChegada"), QStringLiteral("HoraSaida"), QStringLiteral("HoraEncerra"),
                              QStringLiteral("Tecnico"), QStringLiteral("Tipo"),    QStringLiteral("PubPri")};
    // The index ties colunas to x, w and the headings above, so a column moved in one list has to
    // move in all four.
    for (int i = 0; i < colunas.size(); ++i) {
        // Drops "Hora" from the element name: HoraChegada becomes QRDBChegada. For the column Hora
        // nothing would remain, so the full name is used and gives QRDBHora.
        const QString nome = QString(colunas.at(i)).remove(QStringLiteral("Hora"));
        Elemento& e = b.campo(x[i], 0, w[i], 5, colunas.at(i)).chamado(QStringLiteral("QRDB") + (nome.isEmpty() ? colunas.at(i) : nome));
        if (colunas.at(i) == QLatin1String("Data"))
            e.comMascara(MascaraDataBramvista);
        // The customer's and the technician's names of their full length wrap in their columns
        // rather than lose their ends.
        if (colunas.at(i) == QLatin1String("Cliente") || colunas.at(i) == QLatin1String("Tecnico") || colunas.at(i) == QLatin1String("PubPri"))
            e.comQuebra().alinhado(Qt::AlignLeft | Qt::AlignTop);
    }

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 20, 5, QStringLiteral("Total->")).negrito();
    // Counts over the Numero column, so the figure is the number of calls listed.
    s.total(20, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("Numero")).chamado(QStringLiteral("QRLblTotal"));
}

#include "moc_RelChamadoBramvista.cpp"
