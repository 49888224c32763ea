/*
 * Shows the event log in a grid, filtered by user, event, launch number and period, prints it, and
 * displays the XML of a changed record. Each filter change leads to AtualizaConsulta, which takes
 * its conditions from filtro() and its SQL from sqlLog. The report takes the same filter but runs
 * a query of its own, so grid and paper share their conditions and not their rows. Event positions
 * in the combo box differ from event codes, and codigoDaPosicao translates between them. While
 * m_carregando is set, filter signals are ignored, so that opening the screen loads the grid once.
 */
#include "admin/manutencao/RelLog.h"

#include "admin/manutencao/ConsultaLog.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "frame/forms/FuncoesGrade.h"
#include "platform/ui/Guarda.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace zv::rel;

namespace zv::admin::manutencao {

QString codigoDaPosicao(int posicao)
{
    if (posicao < 1 || posicao > LogEventos::QuantidadeOpcoes)
        return {};
    // The four positions from 21 on are rotated: 21, 22 and 23 stand for codes 22, 23 and 24, and
    // code 21 comes after them at position 24. Elsewhere position and code are equal, so position
    // 9 is code "9".
    switch (posicao) {
    case 21: return QStringLiteral("22");
    case 22: return QStringLiteral("23");
    case 23: return QStringLiteral("24");
    case 24: return QStringLiteral("21");
    default: return QString::number(posicao);
    }
}

// Copies the text token by token from a reader to an indenting writer. For example,
// <a><b>1</b></a> becomes three lines, with <b>1</b> indented by two spaces. Text that is not
// well-formed XML, including an empty string, throws zv::Erro with the line and column.
QString xmlIndentado(const QString& xml)
{
    // The declaration stays as written (version, encoding, standalone); the rest is written again
    // one element per line, indented by nesting level.
    static const QRegularExpression declaracao(QStringLiteral(R"(^\s*(<\?xml\s[^?]*\?>))"));
    // The capture starts at the opening mark of the declaration, leaving out white space before
    // it.
    const QRegularExpressionMatch m = declaracao.match(xml);
    QString corpo;
    QXmlStreamReader r(xml);
    QXmlStreamWriter w(&corpo);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            // The qualified name keeps the prefix of the element as it was written.
            w.writeStartElement(r.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : r.namespaceDeclarations())
                w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            w.writeAttributes(r.attributes());
            break;
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            break;
        // CDATA is tested first so that it stays CDATA and is not rewritten as escaped text. White
        // space alone is dropped because it is mostly the old indentation, which would mix with
        // the line breaks the writer adds.
        case QXmlStreamReader::Characters:
            if (r.isCDATA())
                w.writeCDATA(r.text().toString());
            else if (!r.isWhitespace())
                w.writeCharacters(r.text().toString());
            break;
        case QXmlStreamReader::Comment:
            w.writeComment(r.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            w.writeProcessingInstruction(r.processingInstructionTarget().toString(), r.processingInstructionData().toString());
            break;
        case QXmlStreamReader::DTD:
            w.writeDTD(r.text().toString());
            break;
        // The start of the document ends up here and writes nothing, because the declaration is
        // put back from the match at the end. An invalid token also lands here, and atEnd then
        // stops the loop.
        default:
            break;
        }
    }
    // A parse error ends the loop just as the end of the text does, so this test is what keeps a
    // half-copied document from being returned.
    if (r.hasError())
        throw zv::Erro(QStringLiteral("Os dados alterados não são um XML válido (linha %1, coluna %2): %3")
                           .arg(r.lineNumber())
                           .arg(r.columnNumber())
                           .arg(r.errorString()));
    // The indenting writer can begin with a line break before the first element; without this a
    // blank line would follow the declaration.
    while (corpo.startsWith(QLatin1Char('\n')))
        corpo.remove(0, 1);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('\n') + corpo : corpo;
}

namespace {

// Used by the grid and the report alike, so both show dates in one format; a value that yields no
// valid moment gives an empty text.
QString dataDe(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The order is shared by the header labels, the widths in the constructor and the celula calls in
// AtualizaConsulta. A new column has to be added in the same place in all of them; NColunas must
// stay last, as it is the count.
enum Coluna { CSequencia, CUsuario, CData, CHora, CDescricao, CLancamento, CDocumento, CValor, CCodigo, COpcao, NColunas };
// Role under which the first cell of a row keeps the change XML, out of sight in the grid.
constexpr int PapelDados = Qt::UserRole + 1;

} // namespace

} // namespace zv::admin::manutencao

using namespace zv::admin::manutencao;

// ---------------------------------------------------------------------------------------------

TFrmRelLog::TFrmRelLog(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelLog"));
    setWindowTitle(QStringLiteral("Consulta o log de eventos de cada usuário no sistema"));

    auto* filtros = new QGridLayout;
    auto rotulo = [this](const QString& texto, QWidget* dono) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(dono);
        return l;
    };
    CmbUsuario = new QComboBox(this);
    CmbUsuario->setObjectName(QStringLiteral("CmbUsuario"));
    // The user may type a text as well as choose one; NoInsert keeps typed texts from becoming
    // entries of the list.
    CmbUsuario->setEditable(true);
    CmbUsuario->setInsertPolicy(QComboBox::NoInsert);
    CmbUsuario->setMinimumWidth(260);
    cmbOpcao = new QComboBox(this);
    cmbOpcao->setObjectName(QStringLiteral("cmbOpcao"));
    cmbOpcao->setEditable(true);
    cmbOpcao->setInsertPolicy(QComboBox::NoInsert);
    cmbOpcao->setMinimumWidth(300);
    // Must be added first: it takes index 0, so that each event's index equals its position for
    // codigoDaPosicao. Index 21, for instance, shows the name of option 22.
    cmbOpcao->addItem(QStringLiteral("TODOS"));
    for (int pos = 1; pos <= LogEventos::QuantidadeOpcoes; ++pos)
        cmbOpcao->addItem(LogEventos::nomeOpcao(codigoDaPosicao(pos).toInt()));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(12);
    data1 = CampoDataTela(this, "data1");
    data2 = CampoDataTela(this, "data2");
    filtros->addWidget(rotulo(QStringLiteral("Nome Usuário"), CmbUsuario), 0, 0);
    filtros->addWidget(CmbUsuario, 1, 0);
    filtros->addWidget(rotulo(QStringLiteral("Evento"), cmbOpcao), 0, 1);
    filtros->addWidget(cmbOpcao, 1, 1);
    filtros->addWidget(rotulo(QStringLiteral("Número do Lançamento"), Edit1), 0, 2);
    filtros->addWidget(Edit1, 1, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo(QStringLiteral("Filtrar de"), data1));
    periodo->addWidget(data1);
    periodo->addWidget(rotulo(QStringLiteral("a"), data2));
    periodo->addWidget(data2);
    periodo->addStretch();
    filtros->addLayout(periodo, 2, 0, 1, 3);

    ADOQryLog = new QStandardItemModel(0, NColunas, this);
    ADOQryLog->setObjectName(QStringLiteral("ADOQryLog"));
    ADOQryLog->setHorizontalHeaderLabels({QStringLiteral("Sequência"), QStringLiteral("Usuário"), QStringLiteral("Data"),
                                          QStringLiteral("Hora"), QStringLiteral("Descrição"), QStringLiteral("Lançamento"),
                                          QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Codigo"),
                                          QStringLiteral("Opção")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(ADOQryLog);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->setMinimumSize(860, 300);
    // One width for each value of Coluna, in that order. The loop runs to NColunas, so a column
    // added to the enum without a width here would read past the array.
    const int larguras[] = {70, 150, 80, 65, 240, 90, 90, 80, 60, 50};
    for (int c = 0; c < NColunas; ++c)
        DBGrid1->setColumnWidth(c, larguras[c]);

    LblListados = new QLabel(QStringLiteral("Listados --> 0"), this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    lblValorTotalCancelamento = new QLabel(this);
    lblValorTotalCancelamento->setObjectName(QStringLiteral("lblValorTotalCancelamento"));
    lblValorTotalCancelamento->hide();
    BtnSetup = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnSetup->setObjectName(QStringLiteral("BtnSetup"));
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblListados);
    rodape->addSpacing(20);
    rodape->addWidget(lblValorTotalCancelamento);
    rodape->addStretch();
    rodape->addWidget(BtnSetup);
    rodape->addWidget(BtnSair);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(filtros);
    raiz->addWidget(DBGrid1, 1);
    raiz->addLayout(rodape);

    // The pop-up menu: help (no action of its own here) and the launch search.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(Qt::Key_F1);
    // The shortcut works while the focus is in this screen or one of its children, so it does not
    // act for other open windows.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* procura = new QAction(QStringLiteral("Procura Lançamentos..."), this);
    procura->setObjectName(QStringLiteral("ProcuraLanamentos1"));
    procura->setShortcut(Qt::Key_F3);
    procura->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ajuda);
    addAction(procura);
    // Qt builds the context menu from the actions added to the widget, in the order they were
    // added.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(procura, &QAction::triggered, this, zv::guardado(this, [this] { ProcuraLanamentos1Click(); }));

    // Common slot of the filter fields. The flag is tested when the signal arrives, so the
    // connections can stay in place while FormCreate fills the fields.
    auto atualiza = zv::guardado(this, [this] {
        if (!m_carregando)
            AtualizaConsulta();
    });
    connect(CmbUsuario, &QComboBox::editTextChanged, this, atualiza);
    // Choosing the other of two namesakes changes no text.
    connect(CmbUsuario, &QComboBox::currentIndexChanged, this, atualiza);
    connect(cmbOpcao, &QComboBox::editTextChanged, this, atualiza);
    connect(data1, &QDateEdit::dateChanged, this, atualiza);
    connect(data2, &QDateEdit::dateChanged, this, atualiza);
    // Unlike the combo box texts, which query at each change, the launch number waits for Enter or
    // the loss of focus, so a half-typed number is not searched.
    connect(Edit1, &QLineEdit::editingFinished, this, atualiza);
    connect(DBGrid1, &QTableView::doubleClicked, this, zv::guardado(this, [this] { DBGrid1DblClick(); }));
    connect(BtnSetup, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeLog(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Setting the dates, users and event emits the signals connected in the constructor. The flag
// holds them back until the filter is complete, and the explicit call at the end then loads the
// grid for today, all users and all events.
void TFrmRelLog::FormCreate()
{
    m_carregando = true;
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    data1->setDate(hoje);
    data2->setDate(hoje);
    CarregaUsuarios();
    CmbUsuario->setEditText(QString());
    cmbOpcao->setCurrentIndex(0);
    m_carregando = false;
    AtualizaConsulta();
}

// The list can be refilled without losing what stands in the box.
void TFrmRelLog::CarregaUsuarios()
{
    // People with event-log rows only, in name order.
    // Each entry keeps its person's code: two people of one name are two entries.
    zv::db::Consulta q(db(), sqlUsuariosDoLog());
    // Saved before clear(), which empties the edit text along with the entries.
    const QString texto = CmbUsuario->currentText();
    CmbUsuario->clear();
    q.executa();
    while (q.proxima())
        CmbUsuario->addItem(q.valor(0).toString(), q.valor(1));
    // Qt makes the first entry added to an empty combo box the current one. Without this reset,
    // filtro() could take that person as chosen by the user.
    CmbUsuario->setCurrentIndex(-1);
    CmbUsuario->setEditText(texto);
}

int TFrmRelLog::posicaoOpcao() const { return cmbOpcao->findText(cmbOpcao->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive); }

// The one place where the fields become a filter, for both the grid and the report, so a new
// condition added here reaches both.
FiltroLog TFrmRelLog::filtro() const
{
    FiltroLog f;
    f.inicio = data1->date();
    f.fim = data2->date();
    f.usuario = CmbUsuario->currentText();
    // The entry chosen, while its name stands as chosen, is that person; a name typed is a name.
    const int escolhido = CmbUsuario->currentIndex();
    // The index stays on the chosen entry while the user types on, hence the comparison of texts.
    // If "CAIXA" was chosen and the box now reads "CAIXA 2", cdUsuario stays unset and only the
    // name goes into the filter.
    if (escolhido >= 0 && CmbUsuario->itemText(escolhido) == f.usuario)
        f.cdUsuario = CmbUsuario->itemData(escolhido);
    f.lancamento = Edit1->text();
    f.opcao = codigoDaPosicao(posicaoOpcao());
    return f;
}

// Clears the rows, the count and the total before the query runs, so if it fails the grid does not
// show the previous filter's rows as the answer to the new one.
void TFrmRelLog::AtualizaConsulta()
{
    lblValorTotalCancelamento->hide();
    ADOQryLog->removeRows(0, ADOQryLog->rowCount());
    LblListados->setText(QStringLiteral("Listados --> 0"));

    ParametrosLog p;
    // The call fills p with names and values while it builds the SQL, so the binding loop has to
    // come after it.
    zv::db::Consulta q(db(), sqlLog(filtro(), true, p));
    for (const auto& [nome, valor] : p)
        q.param(nome, valor);
    q.executa();
    zv::Currency total;
    while (q.proxima()) {
        QList<QStandardItem*> linha;
        auto celula = [&linha](const QString& texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* it = new QStandardItem(texto);
            it->setTextAlignment(a);
            linha << it;
        };
        // Converted once and used twice: for the running total and for the cell, which shows two
        // decimals.
        const zv::Currency valor = zv::Currency::deVariant(q.valor(QStringLiteral("Valor")));
        total += valor;
        // These calls append cells from left to right, so their sequence must follow Coluna;
        // procuraLancamento and DBGrid1DblClick find their cells by that enum.
        celula(q.valor(QStringLiteral("cdSequencial")).toString(), Qt::AlignRight | Qt::AlignVCenter);
        celula(q.valor(QStringLiteral("Usuario")).toString());
        celula(dataDe(q.valor(QStringLiteral("Data"))));
        celula(q.valor(QStringLiteral("Hora")).toString());
        celula(q.valor(QStringLiteral("Descricao")).toString());
        celula(q.valor(QStringLiteral("Lancamento")).toString());
        celula(q.valor(QStringLiteral("Documento")).toString());
        celula(valor.formata(2, true), Qt::AlignRight | Qt::AlignVCenter);
        celula(q.valor(QStringLiteral("Codigo")).toString(), Qt::AlignRight | Qt::AlignVCenter);
        celula(q.valor(QStringLiteral("Opcao")).toString());
        // Goes with the row's first cell, where DBGrid1DblClick looks for it; an empty text marks
        // a row with no change to show.
        linha.first()->setData(q.valor(QStringLiteral("DadosAlteracao")).toString(), PapelDados);
        ADOQryLog->appendRow(linha);
    }
    const int n = ADOQryLog->rowCount();
    if (n > 0)
        DBGrid1->selectRow(0);
    // The total is summed for any filter but displayed only here. Listed values of 10.00 and 25.50
    // give 35.50.
    if (posicaoOpcao() == 9) {
        // CANCELAMENTOS: the total of the listed values; the walk ends on the last row.
        lblValorTotalCancelamento->setText(QStringLiteral("Valor Total: R$ ") + total.formata(2, true));
        lblValorTotalCancelamento->show();
        if (n > 0)
            DBGrid1->selectRow(n - 1);
    }
    // The report prints this label in its heading, so its wording appears on paper too.
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(n));
}

std::unique_ptr<TfrmRelLogEventos> TFrmRelLog::montaRelatorio()
{
    const FiltroLog f = filtro();
    // Five lines in the order in which the report's constructor names them: period, user, launch,
    // event and count. The count is the one from the grid's last load.
    const QStringList cabecalho{
        QStringLiteral("PERÍODO: ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
            + f.fim.toString(QStringLiteral("dd/MM/yyyy")),
        (QStringLiteral("Nome Usuário: ") + CmbUsuario->currentText()).toUpper(),
        (QStringLiteral("Número do Lançamento: ") + Edit1->text()).toUpper(),
        (QStringLiteral("Evento: ") + cmbOpcao->currentText()).toUpper(),
        LblListados->text(),
    };
    // The flag tells the report whether to show its total, under the same condition as the total
    // on the screen.
    return std::make_unique<TfrmRelLogEventos>(f, cabecalho, posicaoOpcao() == 9, this);
}

void TFrmRelLog::ImprimeLog()
{
    // The pointer owns the report although this screen is its Qt parent: deleting a child first
    // detaches it from the parent, so it is not deleted twice. The report lives until this method
    // returns.
    std::unique_ptr<TfrmRelLogEventos> rel = montaRelatorio();
    rel->Preview();
}

// Searches only the rows already loaded, from the top, and stops at the first whose launch equals
// the whole text: "12" does not find "123". Without a match the selection stays where it was.
bool TFrmRelLog::procuraLancamento(const QString& lancamento)
{
    for (int r = 0; r < ADOQryLog->rowCount(); ++r)
        if (ADOQryLog->item(r, CLancamento)->text() == lancamento) {
            DBGrid1->selectRow(r);
            DBGrid1->scrollTo(ADOQryLog->index(r, 0));
            return true;
        }
    return false;
}

void TFrmRelLog::ProcuraLanamentos1Click()
{
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("InputBoxLancamento"));
    dlg.setWindowTitle(QStringLiteral("Pesquisar número de lançamento"));
    dlg.setLabelText(QStringLiteral("Entre com o número do lançamento para pesquisa!"));
    dlg.setTextValue(QString());
    // An empty text is refused along with a cancelled dialog, since it would match the first row
    // that has no launch number.
    if (dlg.exec() != QDialog::Accepted || dlg.textValue().isEmpty())
        return;
    procuraLancamento(dlg.textValue());
}

void TFrmRelLog::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    const int r = atual.row();
    const QString dados = ADOQryLog->item(r, 0)->data(PapelDados).toString();
    // Many events may carry no change data; they open no window, and xmlIndentado would throw on
    // an empty text.
    if (dados.isEmpty())
        return;
    // Formatted before the dialog is built, so data that is not valid XML raises the error and no
    // empty window appears.
    const QString xml = xmlIndentado(dados);
    TfrmHistoricoDiff dlg(ADOQryLog->item(r, CUsuario)->text(),
                          ADOQryLog->item(r, CData)->text() + QStringLiteral("-") + ADOQryLog->item(r, CHora)->text(), xml,
                          window());
    dlg.exec();
}

// ---------------------------------------------------------------------------------------------

TfrmRelLogEventos::TfrmRelLogEventos(const FiltroLog& filtro, const QStringList& cabecalho, bool cancelamentos, QWidget* parent)
    : TformMDRel3(parent)
    , m_cancelamentos(cancelamentos)
{
    setObjectName(QStringLiteral("frmRelLogEventos"));
    setWindowTitle(QStringLiteral("Log de Eventos"));
    QRLabel8->texto = QStringLiteral("Log de eventos");
    QRLabel8->visivel = true;

    ParametrosLog p;
    // The report queries again with the second argument false where the grid passes true; the
    // parameters are bound in the same way.
    zv::db::Consulta q(TTelaMdi::db(), sqlLog(filtro, false, p));
    for (const auto& [nome, valor] : p)
        q.param(nome, valor);
    q.executa();
    QuickRep1.defineDados(Dados::deConsulta(q));

    const double l = QuickRep1.larguraUtil();
    Banda& grupo = QuickRep1.banda(TipoBanda::CabecalhoColunas, 40);
    grupo.nome = QStringLiteral("QRGroup1");
    const char* nomes[] = {"QRLblPeriodo", "QRLblUsuario", "QRLblLancamento", "QRLblEvento", "QRLblListados"};
    // value(i) gives an empty text when the list is shorter than five, where operator[] would go
    // out of range.
    for (int i = 0; i < 5; ++i)
        grupo.texto(0, i * 5.5, l, 5, cabecalho.value(i)).chamado(QString::fromLatin1(nomes[i]));
    // Inside this constructor the name hides the grid's enum Coluna.
    struct Coluna {
        const char* titulo;
        double x, largura;
        bool direita;
    };
    // Column positions (mm) shared by the titles and the detail line.
    const double xCodigo = 0, xUsuario = 16, xDescricao = 40, xHora = 92, xData = 108, xLancamento = 127, xDocumento = 151,
                 xValor = l - 16;
    // Each width must end before the next column starts: the description runs from 40 to 90 and
    // the hour starts at 92. The document ends at 151 + 22 = 173, so the value column, which hangs
    // on the right margin, needs a usable width of at least 189.
    const Coluna colunas[] = {{"CÓDIGO", xCodigo, 14, true},        {"USUÁRIO", xUsuario, 22, false},
                              {"DESCRIÇÃO", xDescricao, 50, false}, {"HORA", xHora, 15, false},
                              {"DATA", xData, 18, false},           {"LANÇAMENTO", xLancamento, 23, false},
                              {"DOCUMENTO", xDocumento, 22, false}, {"VALOR", xValor, 16, true}};
    for (const Coluna& c : colunas) {
        Elemento& e = grupo.texto(c.x, 30, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.direita)
            e.aDireita();
    }
    grupo.linha(0, 36, l, 36);

    // The positions come from the constants above, but the widths are written again here; a width
    // changed in colunas has to be changed here as well.
    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("qrDetalhe");
    det.campo(xCodigo, 0, 14, 5, QStringLiteral("Codigo")).aDireita().chamado(QStringLiteral("QRDBCodigo"));
    // Prints only the first word of the name in the 22 mm column, while the grid shows the whole
    // name.
    det.calculado(xUsuario, 0, 22, 5, [](const Registro& r) { return PrimeiraPalavra(r.valor(QStringLiteral("Usuario")).toString()); })
        .chamado(QStringLiteral("QRLblUsuarioLinha"));
    det.campo(xDescricao, 0, 50, 5, QStringLiteral("Descricao")).comQuebra().chamado(QStringLiteral("QRDBDescricao"));
    det.campo(xHora, 0, 15, 5, QStringLiteral("Hora")).chamado(QStringLiteral("QRDBHora"));
    det.calculado(xData, 0, 18, 5, [](const Registro& r) { return dataDe(r.valor(QStringLiteral("Data"))); })
        .chamado(QStringLiteral("QRDBData"));
    det.campo(xLancamento, 0, 23, 5, QStringLiteral("Lancamento")).chamado(QStringLiteral("QRDBLancamento"));
    det.campo(xDocumento, 0, 22, 5, QStringLiteral("Documento")).chamado(QStringLiteral("QRDBDocumento"));
    det.calculado(xValor, 0, 16, 5, [](const Registro& r) { return zv::Currency::deVariant(r.valor(QStringLiteral("Valor"))).formata(2); })
        .aDireita()
        .chamado(QStringLiteral("QRDBValor"));

    // Label and sum meet at l - 40, and the sum ends at the right margin, under the value column.
    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 8);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.texto(l - 70, 2, 30, 5, QStringLiteral("Valor Total: R$")).negrito().chamado(QStringLiteral("QRLblValorTotal"));
    resumo.total(l - 40, 2, 40, 5, Agregado::Soma, QStringLiteral("Valor")).emMoeda().comMascara(QStringLiteral("#,##0.00")).negrito()
        .aDireita()
        .chamado(QStringLiteral("QRExprValorTotal"));
    // The band is always built and merely hidden for other events, so the layout code does not
    // branch.
    resumo.visivel = m_cancelamentos;
}

// ---------------------------------------------------------------------------------------------

TfrmHistoricoDiff::TfrmHistoricoDiff(const QString& operador, const QString& data, const QString& xml, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistoricoDiff"));
    setWindowTitle(QStringLiteral("O que mudou?"));
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Responsável pela alteração:"), this), 0, 0);
    lblOperador = new QLabel(operador, this);
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    topo->addWidget(lblOperador, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data da alteração:"), this), 1, 0);
    lbldtData = new QLabel(data, this);
    lbldtData->setObjectName(QStringLiteral("lbldtData"));
    topo->addWidget(lbldtData, 1, 1);
    topo->setColumnStretch(1, 1);
    memoDadosAlteracao = new QPlainTextEdit(this);
    memoDadosAlteracao->setObjectName(QStringLiteral("memoDadosAlteracao"));
    memoDadosAlteracao->setReadOnly(true);
    // Keeps each line of the formatted XML whole, so the indentation still shows the nesting.
    memoDadosAlteracao->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoDadosAlteracao->appendPlainText(xml);
    // Shows the text from its beginning, with the cursor on the first line.
    memoDadosAlteracao->moveCursor(QTextCursor::Start);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(memoDadosAlteracao, 1);
    // The size has to be set before the centring, which uses rect(). At 560 x 420 the centre is
    // (279, 209), so over a main form centred at (639, 399) the window moves to (360, 190).
    // Without a parent it is not moved.
    resize(560, 420);
    // Centred on the main form.
    if (QWidget* principal = parent ? parent->window() : nullptr)
        move(principal->geometry().center() - rect().center());
}

#include "moc_RelLog.cpp"
