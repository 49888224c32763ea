/*
 * Finds the letters written when a person's instalments were renegotiated, shows the instalments
 * behind the selected letter and prints it again. The person can be chosen by name or by code, but
 * the code in EdtConsulta is what PesquisaCartas searches by, together with the two dates. Results
 * go through preencheCartas into DBGrid2, whose current row then decides what MostraCarta puts in
 * DBGrid1 and what BtnImprimirClick prints. LocalizaCarta starts from a letter number instead,
 * sets the person from it and joins the same path. Prompt, letter printing and list preview are
 * called through replaceable functions held in statics.
 */
#include "receivables/consreform/ConParcReformuladas.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "people/parametros/CamposParametros.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/consreform/ConsultaReformulacao.h"
#include "receivables/consreform/RelListaReformulacao.h"
#include "receivables/renegociacao/DAOParcReformuladas.h"
#include "receivables/renegociacao/ImpressaoRenegociacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::receber::CartaParaImprimir;
using zv::receber::CartaReformulada;
using zv::receber::DadosDuplicata;
using zv::receber::ParcReformulada;
using zv::receber::TDAOParcReformuladas;
using zv::receber::imprimeCarta;
using zv::receber::imprimeDuplicatas;
using zv::receber::tituloCarta;
using zv::receber::consreform::DocumentoCarta;
using zv::receber::consreform::PessoaCarta;
using zv::receber::consreform::documentoDaCarta;
using zv::receber::consreform::duplicatasCarta;
using zv::receber::consreform::numeroCartaDigitado;
using zv::receber::consreform::pessoaDaCarta;
using zv::u8;

namespace {

// An invalid date gives an empty text. dataCartaAtual reads these cells back with the same format,
// so the two must change together.
QString dataCons(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Hands out a reference to one static function object, created on the first call. Assigning to it
// replaces the prompt for all instances of the screen until it is assigned again; the same holds
// for the two functions below.
TFrmConParcReformuladas::PedeTexto& TFrmConParcReformuladas::pedeTexto()
{
    static PedeTexto f = [](QWidget* pai, const QString& titulo, const QString& rotulo) {
        return zv::pedeTextoNaTela(pai, titulo, rotulo);
    };
    return f;
}

// The default takes the connection from the static TTelaMdi::db(), because the function belongs to
// no single screen and captures none.
TFrmConParcReformuladas::ImpressaoCarta& TFrmConParcReformuladas::impressaoCarta()
{
    static ImpressaoCarta f = [](const CartaParaImprimir& carta, QWidget* pai) {
        imprimeCarta(TTelaMdi::db(), carta, true, pai);
    };
    return f;
}

// The report is passed by reference and lives on the stack of BtnListaCartasClick, so a
// replacement must finish with it before returning.
TFrmConParcReformuladas::VisualizacaoLista& TFrmConParcReformuladas::visualizacaoLista()
{
    static VisualizacaoLista f = [](TFrmRelListaReformulacao& rel) { rel.Preview(); };
    return f;
}

TFrmConParcReformuladas::TFrmConParcReformuladas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConParcReformuladas"));
    setWindowTitle(u8("Consulta reformulação de parcelas."));

    CmbConsulta = new QComboBox(this);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->setToolTip(u8("Selecione um cliente ou fornecedor"));
    CmbConsulta->setEditable(true);
    // Otherwise Enter on a typed name would add it to the list as an item with no person code
    // behind it.
    CmbConsulta->setInsertPolicy(QComboBox::NoInsert);
    CmbConsulta->setMinimumWidth(320);
    EdtConsulta = zv::cadastros::campoTexto(this, "EdtConsulta", 5);
    EdtConsulta->setToolTip(u8("Digite o código do cliente ou fornecedor, e pressione a tecla Enter."));
    AplicaFiltro(EdtConsulta, Filtro::SoDigito);
    DtInicial = new QDateEdit(this);
    DtInicial->setObjectName(QStringLiteral("DtInicial"));
    Dt_Final = new QDateEdit(this);
    Dt_Final->setObjectName(QStringLiteral("Dt_Final"));
    for (QDateEdit* d : {DtInicial, Dt_Final}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    DBGrid2 = GradeLista(this, "DBGrid2", {u8("N° da Carta"), u8("Data Reformulação")});
    DBGrid2->setMaximumWidth(260);
    DBGrid1 = GradeLista(this, "DBGrid1",
                          {u8("N° da Carta"), u8("Lançamento"), u8("Documento"), u8("Valor"), u8("Emissão"),
                           u8("Vencimento"), u8("Data Reformulação")});
    BtnPrimeiro = BotaoTela(this, "BtnPrimeiro", u8("&Primeiro"));
    BtnProximo = BotaoTela(this, "BtnProximo", u8("Pró&ximo"));
    BtnAnterior = BotaoTela(this, "BtnAnterior", u8("An&terior"));
    BtnUltimo = BotaoTela(this, "BtnUltimo", u8("Úti&mo"));
    BtnImprimir = BotaoTela(this, "BtnImprimir", u8("&Imprimir"));
    BtnImprimir->setToolTip(u8("Reimpressão da cartinha"));
    BtnLocalizar = BotaoTela(this, "BtnLocalizar", u8("&Localizar"));
    BtnLocalizar->setToolTip(u8("Localiza carta pelo n° da mesma e visualiza para impressão"));
    BtnListaCartas = BotaoTela(this, "BtnListaCartas", u8("Li&sta Cartas"));
    BtnListaCartas->setToolTip(u8("Imprimir listagem das cartas por período"));
    BtnSair = BotaoTela(this, "BtnSair", u8("Sai&r"));

    auto* filtro = new QGridLayout;
    filtro->addWidget(RotuloCampo(this, "LblPessoa", u8("Cliente / Fornecedor"), CmbConsulta), 0, 0);
    filtro->addWidget(CmbConsulta, 1, 0);
    filtro->addWidget(RotuloCampo(this, "LblCodigo", u8("Código"), EdtConsulta), 0, 1);
    filtro->addWidget(EdtConsulta, 1, 1);
    filtro->addWidget(RotuloCampo(this, "LblPeriodo", u8("Emitidos entre"), DtInicial), 0, 2);
    filtro->addWidget(DtInicial, 1, 2);
    filtro->addWidget(RotuloCampo(this, "LblE", u8("e"), Dt_Final), 0, 3);
    filtro->addWidget(Dt_Final, 1, 3);
    filtro->setColumnStretch(0, 1);

    auto* navegacao = new QVBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        navegacao->addWidget(b);
    navegacao->addStretch(1);
    auto* grades = new QHBoxLayout;
    grades->addWidget(DBGrid2);
    grades->addLayout(navegacao);
    grades->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {BtnImprimir, BtnLocalizar, BtnListaCartas, BtnSair})
        botoes->addWidget(b);

    auto* tela = new QVBoxLayout(this);
    tela->addLayout(filtro);
    tela->addLayout(grades, 1);
    tela->addLayout(botoes);
    resize(900, 480);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }));
    // The letters listed are the chosen person's: a name typed over the choice, or a code typed in
    // its box, takes the choice and its letters away until a person of the list is chosen again
    // (leaving the box with a whole name of the list, the list, or the code with Enter).
    const auto esquecePessoa = [this] {
        // The code has to go along with the letters: PesquisaCartas looks at this box alone, so a
        // code left behind would let the next date change list the former person's letters beside
        // another name.
        EdtConsulta->clear();
        preencheCartas({});
    };
    desfazEscolhaAoDigitar(CmbConsulta, esquecePessoa);
    // The mirror case: while a code is being typed, the name and the letters of the previous
    // person are taken away, so the three never show different people.
    esqueceAoDigitar(EdtConsulta, [this] {
        esqueceEscolha(CmbConsulta);
        preencheCartas({});
    });
    zv::cadastros::aoSair(EdtConsulta, [this] { EdtConsultaExit(); });
    connect(EdtConsulta, &QLineEdit::returnPressed, this, guardado([this] { EdtConsultaExit(); }));
    connect(DtInicial, &QDateEdit::dateChanged, this, guardado([this] { PesquisaCartas(); }));
    connect(Dt_Final, &QDateEdit::dateChanged, this, guardado([this] { PesquisaCartas(); }));
    // Both signals are needed: moving by keyboard changes the current cell without a click, and a
    // click on the cell that is already current changes nothing but still refreshes the
    // instalments. A click on another row runs MostraCarta twice with the same result.
    connect(DBGrid2, &QTableWidget::cellClicked, this, guardado([this] { MostraCarta(); }));
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, guardado([this] { MostraCarta(); }));
    connect(BtnPrimeiro, &QPushButton::clicked, this, guardado([this] { vaiPara(0); }));
    // The row asked for may lie outside the list; vaiPara brings it back within range.
    connect(BtnProximo, &QPushButton::clicked, this, guardado([this] { vaiPara(DBGrid2->currentRow() + 1); }));
    connect(BtnAnterior, &QPushButton::clicked, this, guardado([this] { vaiPara(DBGrid2->currentRow() - 1); }));
    connect(BtnUltimo, &QPushButton::clicked, this, guardado([this] { vaiPara(DBGrid2->rowCount() - 1); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guardado([this] { BtnImprimirClick(); }));
    connect(BtnLocalizar, &QPushButton::clicked, this, guardado([this] { LocalizaCarta(); }));
    connect(BtnListaCartas, &QPushButton::clicked, this, guardado([this] { BtnListaCartasClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, guardado([this] { fecha(); }));
}

void TFrmConParcReformuladas::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        // dateChanged is tied to PesquisaCartas, so the starting period is set silently. It covers
        // the last 30 days: opened on 31/03/2025, it begins on 01/03/2025.
        const QSignalBlocker a(DtInicial), b(Dt_Final);
        DtInicial->setDate(hoje.addDays(-30));
        Dt_Final->setDate(hoje);
    }
    // Held to the end of the method, as filling the box and clearing its choice are not choices of
    // the user.
    const QSignalBlocker b(CmbConsulta);
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('C', 'F') ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    while (q.proxima())
        CmbConsulta->addItem(q.valor(0).toString().toUpper(), q.valor(1));
    // Undoes the automatic selection of the first person added, so the screen opens with nobody
    // chosen.
    CmbConsulta->setCurrentIndex(-1);
    CmbConsulta->setFocus();
}

void TFrmConParcReformuladas::CmbConsultaChange()
{
    const int i = CmbConsulta->currentIndex();
    if (i < 0) {
        EdtConsulta->clear();
        return;
    }
    // The code is written before the search because PesquisaCartas reads it from this box.
    EdtConsulta->setText(CmbConsulta->itemData(i).toString());
    PesquisaCartas();
}

// Turns a typed code into the matching choice in the name box and then searches. "00012" is read
// as 12 and finds the person stored under 12. An empty or unknown code leaves the name box blank
// and starts no search.
void TFrmConParcReformuladas::EdtConsultaExit()
{
    const QString codigo = EdtConsulta->text().trimmed();
    const QSignalBlocker b(CmbConsulta);
    if (codigo.isEmpty()) {
        CmbConsulta->setCurrentIndex(-1);
        // The text is cleared as well as the index, so no half-typed name stays beside an empty
        // code.
        CmbConsulta->setEditText({});
        return;
    }
    const int i = CmbConsulta->findData(codigo.toInt());
    CmbConsulta->setCurrentIndex(i);
    if (i < 0) {
        CmbConsulta->setEditText({});
        return;
    }
    PesquisaCartas();
}

// The one place that fills the letter list, replacing it whole and making the first letter
// current. Calling it with an empty list is how the other methods clear both grids.
void TFrmConParcReformuladas::preencheCartas(const QList<std::pair<int, QDate>>& cartas)
{
    {
        // Resizing and selecting would otherwise run MostraCarta, with its query, while the rows
        // are still being filled. The single call at the end replaces those runs and also empties
        // DBGrid1 when there are no letters.
        const QSignalBlocker b(DBGrid2);
        DBGrid2->setRowCount(int(cartas.size()));
        for (int r = 0; r < cartas.size(); ++r) {
            PoeCelulaLista(DBGrid2, r, 0, QString::number(cartas[r].first), true);
            PoeCelulaLista(DBGrid2, r, 1, dataCons(cartas[r].second));
        }
        if (!cartas.isEmpty())
            DBGrid2->setCurrentCell(0, 0);
    }
    MostraCarta();
}

void TFrmConParcReformuladas::PesquisaCartas()
{
    // Without a code the grids are left as they are; clearing them is up to the caller.
    if (EdtConsulta->text().trimmed().isEmpty())
        return;
    QList<std::pair<int, QDate>> cartas;
    for (const CartaReformulada& c :
         TDAOParcReformuladas::cartasDaPessoa(db(), EdtConsulta->text().toInt(), DtInicial->date(), Dt_Final->date()))
        cartas.append({c.nrCarta, c.dtCarta});
    preencheCartas(cartas);
}

// Answers 0 when no row is current or its cell has no item, and the callers treat 0 as "no
// letter". The number comes from the text of column 0, so that column has to remain a plain
// number.
int TFrmConParcReformuladas::cartaAtual() const
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= DBGrid2->rowCount() || !DBGrid2->item(r, 0))
        return 0;
    return DBGrid2->item(r, 0)->text().toInt();
}

// Gives an invalid date when no row is current or the date cell is empty, as it is for a letter
// listed without instalments.
QDate TFrmConParcReformuladas::dataCartaAtual() const
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || !DBGrid2->item(r, 1))
        return {};
    return QDate::fromString(DBGrid2->item(r, 1)->text(), QStringLiteral("dd/MM/yyyy"));
}

// Moves to the nearest existing row. With three letters, "Próximo" on the last asks for row 3 and
// stays on 2; with no current row (-1), "Anterior" asks for -2 and lands on 0.
void TFrmConParcReformuladas::vaiPara(int linha)
{
    // std::clamp needs its upper bound not to be below the lower one, and an empty list would give
    // -1 against 0.
    if (DBGrid2->rowCount() == 0)
        return;
    DBGrid2->setCurrentCell(std::clamp(linha, 0, DBGrid2->rowCount() - 1), 0);
    // Setting the cell that is already current sends no signal, so the instalments are refreshed
    // explicitly.
    MostraCarta();
}

void TFrmConParcReformuladas::MostraCarta()
{
    const int carta = cartaAtual();
    // With no letter selected the query is skipped and the empty list removes the rows of the
    // letter shown before.
    const QList<ParcReformulada> linhas = carta > 0 ? TDAOParcReformuladas::daCarta(db(), carta) : QList<ParcReformulada>();
    DBGrid1->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const ParcReformulada& p = linhas[r];
        PoeCelulaLista(DBGrid1, r, 0, QString::number(p.nrCarta), true);
        PoeCelulaLista(DBGrid1, r, 1, p.dsLancamento);
        PoeCelulaLista(DBGrid1, r, 2, p.dsDocumento);
        PoeCelulaLista(DBGrid1, r, 3, p.vlValor.formata(2), true);
        PoeCelulaLista(DBGrid1, r, 4, dataCons(p.dtEmissao));
        PoeCelulaLista(DBGrid1, r, 5, dataCons(p.dtVencimento));
        PoeCelulaLista(DBGrid1, r, 6, dataCons(p.dtCarta));
    }
    DBGrid1->resizeColumnsToContents();
}

// Prints the letter of the current row and then, if the user agrees, its duplicatas. The number
// and the date both come from DBGrid2, so a caller has to put the letter in the list first, as
// LocalizaCarta does.
void TFrmConParcReformuladas::BtnImprimirClick()
{
    const int carta = cartaAtual();
    if (carta == 0) {
        zv::mensagens().informa(u8("Você deverá selecionar uma carta para impressão!"));
        return;
    }
    // The letter names its own person, whatever the boxes show.
    const std::optional<PessoaCarta> pessoa = pessoaDaCarta(db(), carta);
    if (!pessoa) {
        zv::mensagens().informa(u8("Carta não encontrada!"));
        return;
    }
    const int cdPessoa = pessoa->cdPessoa;
    const QString nome = pessoa->nmPessoa.toUpper();
    // The new document in the kind it was saved with; a letter whose document is gone reprints
    // the old instalments only.
    const DocumentoCarta doc = documentoDaCarta(db(), carta, cdPessoa).value_or(DocumentoCarta{});
    CartaParaImprimir c;
    c.nrCarta = carta;
    c.titulo = tituloCarta(QString::number(cdPessoa), nome);
    c.linhas = zv::receber::consreform::linhasCarta(doc);
    impressaoCarta()(c, this);

    // Asked once the letter has been passed on for printing, so answering no gives up the
    // duplicatas alone.
    if (!zv::mensagens().pergunta(u8("Deseja imprimir as duplicatas?")))
        return;
    const QList<DadosDuplicata> duplicatas =
        duplicatasCarta(doc, cdPessoa, nome, dataCartaAtual(), zv::db::Relogio::agoraEstacao().date());
    if (duplicatas.isEmpty())
        return;
    // Caught here so that a failure is reported as one of the duplicatas; the letter has already
    // been dealt with by then.
    try {
        imprimeDuplicatas(db(), duplicatas, this);
    } catch (const std::exception& e) {
        zv::mensagens().avisa(u8("Não foi possível imprimir as duplicatas: ") + zv::mensagemDe(e));
    }
}

// Finds a letter by its number whatever the period and the person on screen, lists it alone and
// goes straight on to printing. Cancelling the prompt gives no answer and changes nothing.
void TFrmConParcReformuladas::LocalizaCarta()
{
    const std::optional<QString> resposta =
        pedeTexto()(this, u8("Pesquisa carta de reformulação"), u8("Entre com o número da carta para pesquisa?"));
    if (!resposta)
        return;
    const std::optional<int> numero = numeroCartaDigitado(*resposta);
    // The added "0" is a probe: if the answer becomes a number with it, all it lacked was a digit,
    // and the search ends without a message. If it still is not a number, the user is told that
    // the letter was not found.
    if (!numero) {
        // Only separators (or nothing): nothing to look for. Anything else is no letter number.
        if (numeroCartaDigitado(*resposta + QLatin1Char('0')))
            return;
        zv::mensagens().informa(u8("Carta não encontrada!"));
        return;
    }
    const std::optional<PessoaCarta> pessoa = pessoaDaCarta(db(), *numero);
    {
        // The name is written after the index because changing the index rewrites the box's text.
        // That also covers a person missing from the list, which FormCreate fills with types 'C'
        // and 'F': the index is then -1, yet the letter's own name is shown.
        const QSignalBlocker b(CmbConsulta);
        EdtConsulta->setText(pessoa ? QString::number(pessoa->cdPessoa) : QString());
        const int i = pessoa ? CmbConsulta->findData(pessoa->cdPessoa) : -1;
        CmbConsulta->setCurrentIndex(i);
        CmbConsulta->setEditText(pessoa ? pessoa->nmPessoa.toUpper() : QString());
    }
    if (!pessoa) {
        // Clears the letters of the earlier search, whose person has just been removed from the
        // boxes.
        preencheCartas({});
        zv::mensagens().informa(u8("Carta não encontrada!"));
        return;
    }
    const QList<ParcReformulada> linhas = TDAOParcReformuladas::daCarta(db(), *numero);
    // The date is taken from the first instalment, or left blank when there is none. Listing the
    // letter also makes it current, and BtnImprimirClick relies on that.
    preencheCartas({{*numero, linhas.isEmpty() ? QDate() : linhas.first().dtCarta}});
    BtnImprimirClick();
}

// The list goes by the two dates alone; the chosen person and letter play no part in it.
void TFrmConParcReformuladas::BtnListaCartasClick()
{
    TFrmRelListaReformulacao rel(DtInicial->date(), Dt_Final->date());
    visualizacaoLista()(rel);
}

#include "moc_ConParcReformuladas.cpp"
