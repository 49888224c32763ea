/*
 * Lists, edits, checks and stores fiscal classifications on top of the list and data pages of
 * TFrmMdCadastro. A listed row passes through CarregaCampos() into the boxes and into m_copia,
 * which keeps the values as read and as shown; Salva() gathers the boxes with dadosDaTela() and
 * hands both to classificacao::Altera. ValidaCampos() joins the checks on rates, official NCM, CST
 * and CEST. The COFINS situation and the summed rate are derived from other boxes, so their
 * updates must follow each change of those.
 */
#include "products/classificacoes/CdClassificacao.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "products/classificacoes/CamposClassificacao.h"
#include "frame/forms/CampoFixo.h"

#include "products/classificacoes/RelNcmCest.h"
#include "products/consulta/ClassificacaoFiscal.h"
#include "platform/core/Erro.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/session/Permissoes.h"
#include "domain/classificacao/NegNcm.h"
#include "platform/ui/CursorEspera.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace zv::cadprodutos {

namespace {

// A caption at (linha, coluna) of the grid and its field right after it, `colunas` wide.
void emPar(QGridLayout* g, QLabel* legenda, int linha, int coluna, int colunas = 1)
{
    g->addWidget(legenda, linha, coluna);
    // The field is reached through the caption's buddy, so a caption without one cannot be placed
    // this way.
    g->addWidget(legenda->buddy(), linha, coluna + 1, 1, colunas);
}

// Filter fields of the list, in the order of CmbConsulta.
enum FiltroLista { PorCodigo, PorNcm, PorDescricao, PorCst, PorReceita };

QLineEdit* edit(QWidget* pai, const char* nome, int tamanho, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // A size or width of zero sets no limit here; for several boxes the length comes from
    // limitaAColuna() afterwards.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// A CST box: typed text turns into capitals.
QComboBox* caixaCst(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // Otherwise Enter would add the typed text to the list, and the PIS and COFINS lists would no
    // longer match position by position.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(40);
    QLineEdit* e = c->lineEdit();
    // textEdited comes only from the user's typing, so the setText() below does not call this
    // again. The caret is put back because setText() moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            const int cursor = e->cursorPosition();
            e->setText(maiusculas);
            e->setCursorPosition(cursor);
        }
    });
    return c;
}

} // namespace

TFrmCdClassificacao::TFrmCdClassificacao(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdClassificacao"));
    setWindowTitle(QStringLiteral("Cadastro de classificação fiscal (NCM)"));
    montaDados();

    // List page: the count under the list; the grid shows code, NCM, description and PIS + COFINS.
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    BtnImportaNcm = new QPushButton(QStringLiteral("Importar tabela NCM..."), TBSheetMdCadastroConsulta);
    BtnImportaNcm->setObjectName(QStringLiteral("BtnImportaNcm"));
    BtnImportaNcm->setToolTip(QStringLiteral("Atualiza a tabela oficial de NCM com o arquivo da tabela NCM vigente (JSON) publicado "
                                             "pelo governo federal"));
    connect(BtnImportaNcm, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImportaNcmClick(); }));
    // Kept as a replaceable function: BtnImportaNcmClick() calls whatever is stored here and takes
    // an empty path as giving up.
    escolheTabelaNcm = [this] {
        const zv::SemEnterParaTab semEnter;
        return QFileDialog::getOpenFileName(this, QStringLiteral("Tabela NCM vigente"), QString(),
                                            QStringLiteral("Tabela NCM (*.json);;Todos os arquivos (*)"));
    };
    if (auto* l = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) {
        auto* rodape = new QHBoxLayout;
        rodape->addWidget(LblListados);
        rodape->addStretch(1);
        rodape->addWidget(BtnImportaNcm);
        l->addLayout(rodape);
    }
    // The query returns thirteen columns. The first four are the visible list; the others stay
    // hidden but feed the data page through valorAtual(). Hiding is repeated after each reset
    // because the header may have rebuilt its sections.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 4);
        LblListados->setText(QStringLiteral("Listados--> ") + QString::number(ADOQryConsulta->rowCount()));
    });
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The position of each item is the filter number that MontaConsulta() uses to pick its clause,
    // so the items, the enum and the clause arrays must change together.
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("NCM"), QStringLiteral("Descrição NCM"),
                           QStringLiteral("CST Pis ou Cofins"), QStringLiteral("Código da Receita")});
    CmbConsulta->setCurrentIndex(PorNcm);
    // Changing the field alone does not list again (the next typed key does).
    disconnect(CmbConsulta, &QComboBox::activated, this, nullptr);
    // Connected after the disconnect above, which removes every link from this signal to the form
    // and would take this one too.
    connect(CmbConsulta, &QComboBox::activated, this, zv::guardado(this, [this] { CmbConsultaClick(); }));
    defineCampoChave(QStringLiteral("cdCodigo"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("NCM"), QStringLiteral("Descrição"), QStringLiteral("PIS + COFINS")});
    definePermissao(QStringLiteral("112"));

    // The report of the NCMs in use is printed straight from the button.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão dos NCM vinculados aos produtos cadastrados"));
    HabilitaCampos(false);
}

void TFrmCdClassificacao::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    EdtCdClas = edit(d, "EdtCdClas", 0, 90);
    fixaCampo(EdtCdClas, Qt::ClickFocus);
    EdtCodigo = edit(d, "EdtCodigo", 0, 110);
    limitaAColuna(EdtCodigo, QStringLiteral("ClFiscal"), QStringLiteral("cdClassificacao"));
    AplicaFiltro(EdtCodigo, Filtro::SoDigito);
    EdtDescricao = edit(d, "EdtDescricao", 0, 0);
    limitaAColuna(EdtDescricao, QStringLiteral("ClFiscal"), QStringLiteral("dsClassificacao"));
    AplicaFiltro(EdtDescricao, Filtro::BloqueiaBarra);
    MarcaObrigatorio(EdtDescricao);
    // dadosDaTela() trims again, since a save can come while the caret is still in the box.
    connect(EdtDescricao, &QLineEdit::editingFinished, this, [this] { EdtDescricao->setText(EdtDescricao->text().trimmed()); });
    EdtPIS = edit(d, "EdtPIS", 10, 90);
    EdtCOFINS = edit(d, "EdtCOFINS", 10, 90);
    edtTaxa = edit(d, "edtTaxa", 0, 90);
    fixaCampo(edtTaxa, Qt::ClickFocus);
    for (QLineEdit* e : {EdtPIS, EdtCOFINS, edtTaxa})
        e->setAlignment(Qt::AlignRight);
    // The rates as long as their columns' largest value, two decimals, no thousands points.
    ligaNumeroAColuna(EdtPIS, TipoNumero::Taxa, QStringLiteral("ClFiscal"), QStringLiteral("nrPIS"));
    ligaNumeroAColuna(EdtCOFINS, TipoNumero::Taxa, QStringLiteral("ClFiscal"), QStringLiteral("nrCOFINS"));
    ligaNumeroAColuna(edtTaxa, TipoNumero::Taxa, QStringLiteral("ClFiscal"), QStringLiteral("vlTaxa"));
    for (QLineEdit* e : {EdtPIS, EdtCOFINS}) {
        // Either rate changes the total, so both boxes share the same handler.
        connect(e, &QLineEdit::editingFinished, this, zv::guardado(this, [this, e] { taxaAoSair(e); }));
    }
    CbxPis = caixaCst(d, "CbxPis");
    CbxCofins = caixaCst(d, "CbxCofins");
    limitaAColuna(CbxPis, QStringLiteral("ClFiscal"), QStringLiteral("dsPIS"));
    limitaAColuna(CbxCofins, QStringLiteral("ClFiscal"), QStringLiteral("dsCOFINS"));
    // The COFINS situation follows the PIS one.
    fixaCampo(CbxCofins);
    // Two signals are needed: one for a situation picked from the list, the other for typed text,
    // which can change without the index moving.
    connect(CbxPis, &QComboBox::currentIndexChanged, this, [this] { cofinsSegue(); });
    connect(CbxPis, &QComboBox::editTextChanged, this, [this] { cofinsSegue(); });
    EdtEX_IPI = edit(d, "EdtEX_IPI", 0, 60);
    limitaAColuna(EdtEX_IPI, QStringLiteral("ClFiscal"), QStringLiteral("EX_IPI"));
    MemoAdic = new QPlainTextEdit(d);
    MemoAdic->setObjectName(QStringLiteral("MemoAdic"));
    // Tab goes on to the next field instead of putting a tab character into the note.
    MemoAdic->setTabChangesFocus(true);
    MemoAdic->setMaximumHeight(70);
    edtIdDest = edit(d, "edtIdDest", 9, 90);
    edtIdDest->setToolTip(QStringLiteral("Digite * para pesquisar o CEST"));
    // Applied before the form's own filter below, because Qt asks the filter installed last first.
    AplicaFiltro(edtIdDest, Filtro::SoDigito);
    // "*" opens the look-up before the digit filter sees it.
    edtIdDest->installEventFilter(this);
    // Leaving the code shows the CEST it names (or refuses a code of none).
    connect(edtIdDest, &QLineEdit::editingFinished, this, zv::guardado(this, [this] {
        // Only typing sets the modified flag; setText() clears it, so a code loaded from a row or
        // filled in by the look-up is not checked again here.
        if (edtIdDest->isModified() && !edtIdDest->isReadOnly()) {
            // Cleared before the check, because its warning takes the focus away and could finish
            // the edit a second time, repeating the message.
            edtIdDest->setModified(false);
            ValidaCest();
        }
    }));
    edtCEST = edit(d, "edtCEST", 7, 90);
    fixaCampo(edtCEST, Qt::ClickFocus);
    EdtCodReceita = edit(d, "EdtCodReceita", 0, 70);
    limitaAColuna(EdtCodReceita, QStringLiteral("ClFiscal"), QStringLiteral("dsCodigoNaturezaReceita"));
    AplicaFiltro(EdtCodReceita, Filtro::SoDigito);

    auto* g = new QGridLayout(d);
    emPar(g, RotuloCampo(d, "LblCdClas", QStringLiteral("Código"), EdtCdClas), 0, 0);
    emPar(g, RotuloCampo(d, "LblCodigo", QStringLiteral("NCM"), EdtCodigo), 0, 2);
    emPar(g, RotuloCampo(d, "LblDescricao", QStringLiteral("Descrição"), EdtDescricao), 1, 0, 5);
    emPar(g, RotuloCampo(d, "LblPIS", QStringLiteral("Alíquota Pis"), EdtPIS), 2, 0);
    emPar(g, RotuloCampo(d, "LblCOFINS", QStringLiteral("Alíquota Cofins"), EdtCOFINS), 2, 2);
    emPar(g, RotuloCampo(d, "LblTaxa", QStringLiteral("Pis + Cofins"), edtTaxa), 2, 4);
    emPar(g, RotuloCampo(d, "LblCbxPis", QStringLiteral("CST PIS - Descrição"), CbxPis), 3, 0, 5);
    emPar(g, RotuloCampo(d, "LblCbxCofins", QStringLiteral("CST COFINS - Descrição "), CbxCofins), 4, 0, 5);
    // This long caption takes two columns, so it is placed by hand instead of through emPar().
    g->addWidget(RotuloCampo(d, "LblCodReceita", QStringLiteral("Código da natureza da receita"), EdtCodReceita), 5, 0, 1, 2);
    g->addWidget(EdtCodReceita, 5, 2);
    emPar(g, RotuloCampo(d, "LblEX_IPI", QStringLiteral("Código EX_IPI"), EdtEX_IPI), 5, 3);
    emPar(g, RotuloCampo(d, "LblIdDest", QStringLiteral("Código"), edtIdDest), 6, 0);
    emPar(g, RotuloCampo(d, "LblCEST", QStringLiteral("CEST"), edtCEST), 6, 2);
    g->addWidget(RotuloCampo(d, "LblMemoAdic", QStringLiteral("Informações adicionais da NF-e"), MemoAdic), 7, 0, 1, 6);
    g->addWidget(MemoAdic, 8, 0, 1, 6);
    g->setColumnStretch(5, 1);
    g->setRowStretch(9, 1);
    // The tab chain passes through the boxes the user fills in and leaves out the code, the total
    // rate, the COFINS situation and the CEST.
    setTabOrder(EdtCodigo, EdtDescricao);
    setTabOrder(EdtDescricao, EdtPIS);
    setTabOrder(EdtPIS, EdtCOFINS);
    setTabOrder(EdtCOFINS, CbxPis);
    setTabOrder(CbxPis, EdtCodReceita);
    setTabOrder(EdtCodReceita, EdtEX_IPI);
    setTabOrder(EdtEX_IPI, edtIdDest);
    setTabOrder(edtIdDest, MemoAdic);
}

void TFrmCdClassificacao::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    // The situations must be loaded before a row is shown, because cofinsSegue() looks the PIS
    // text up in its list.
    preencheCsts();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    BtnMdImprimir->setEnabled(true);
    edtConsulta->setFocus();
}

// Both lists must come in the same order, since cofinsSegue() uses a PIS position as a COFINS
// position. The index goes back to -1 because a combo box selects its first item when an empty
// list is filled.
void TFrmCdClassificacao::preencheCsts()
{
    const auto enche = [](QComboBox* c, const QStringList& itens) {
        c->clear();
        c->addItems(itens);
        c->setCurrentIndex(-1);
    };
    enche(CbxPis, classificacao::SituacoesPis(db()));
    enche(CbxCofins, classificacao::SituacoesCofins(db()));
}

// --- List ---

void TFrmCdClassificacao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The code (a number: its digits) and the PIS situation compare as codes; the NCM, its
    // description and the revenue code begin with the typed text.
    static const char* const clausulas[] = {
        "WHERE CAST(C.cdCodigo AS VARCHAR(10)) LIKE :filtro ORDER BY C.cdCodigo",
        "WHERE %1 ORDER BY C.cdClassificacao NULLS FIRST, C.cdCodigo",
        "WHERE %1 ORDER BY zv_ordem(C.dsClassificacao), C.cdCodigo",
        "WHERE SUBSTR(C.dsPIS, 1, 2) = :filtro ORDER BY SUBSTR(C.dsPIS, 1, 2) NULLS FIRST, C.cdCodigo",
        "WHERE %1 ORDER BY C.dsCodigoNaturezaReceita NULLS FIRST, C.cdCodigo",
    };
    // A null column marks a filter whose clause compares with :filtro itself; the others have
    // their condition built by filtroTexto() and put in place of %1. Both arrays follow the order
    // of FiltroLista.
    static const char* const colunas[] = {nullptr, "C.cdClassificacao", "C.dsClassificacao", nullptr, "C.dsCodigoNaturezaReceita"};
    // A number outside the list, such as -1 when nothing is selected, searches by NCM instead of
    // reading past the arrays.
    const int i = campoFiltro >= PorCodigo && campoFiltro <= PorReceita ? campoFiltro : PorNcm;
    QString clausula = QString::fromLatin1(clausulas[i]);
    std::optional<zv::db::FiltroTexto> filtro;
    if (colunas[i]) {
        filtro = zv::db::filtroTexto(QString::fromLatin1(colunas[i]), QStringLiteral("filtro"), texto, zv::db::Busca::PadraoComecaCom);
        clausula = clausula.arg(filtro->sql);
    }
    // The LEFT JOIN keeps classifications that have no CEST; an inner join would drop them from
    // the list.
    consulta.prepara(QStringLiteral("SELECT C.cdCodigo, C.cdClassificacao, C.dsClassificacao, C.vltaxa, C.nrPIS, C.nrCOFINS, "
                                    "C.dsPIS, C.dsCOFINS, C.EX_IPI, C.MemoAdic, C.IdCEST, C.dsCodigoNaturezaReceita, T.CEST "
                                    "FROM ClFiscal C LEFT JOIN TB_CEST T ON C.IdCEST = T.idCEST ")
                     + clausula);
    // Values are bound after the statement is prepared. A code search for 12 becomes "12%" and
    // finds 12, 120 and 1203, while the CST is compared whole, so it needs both digits, as in 01.
    if (filtro)
        filtro->vincula(consulta);
    else
        consulta.param(QStringLiteral("filtro"), i == PorCst ? texto : texto + QLatin1Char('%'));
}

void TFrmCdClassificacao::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    // Set after the base class has handled the page change, so this rule has the last word:
    // printing is offered only on the list page.
    BtnMdImprimir->setEnabled(PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta);
}

// --- Data page ---

void TFrmCdClassificacao::CarregaCampos()
{
    // A NULL (PostgreSQL answers it typed: an integer would read "0") shows as an empty field.
    const auto texto = [this](const char* campo) {
        const QVariant v = valorAtual(QString::fromLatin1(campo));
        return v.isNull() ? QString() : v.toString();
    };
    // A NULL rate converts to 0 and shows as a zero rate, unlike the text fields, which stay
    // empty.
    const auto taxa = [this](QLineEdit* e, const char* campo) { mostraNumero(e, valorAtual(QString::fromLatin1(campo)).toDouble()); };
    CbxPis->setCurrentIndex(-1);
    CbxCofins->setCurrentIndex(-1);
    EdtCdClas->setText(texto("cdCodigo"));
    EdtCodigo->setText(texto("cdClassificacao"));
    EdtDescricao->setText(texto("dsClassificacao"));
    CbxPis->setCurrentText(texto("dsPIS"));
    // Set after the PIS text, whose change runs cofinsSegue() and puts the matching COFINS here.
    // In the other order the stored situation would be replaced by the derived one.
    CbxCofins->setCurrentText(texto("dsCOFINS"));
    taxa(edtTaxa, "vltaxa");
    taxa(EdtPIS, "nrPIS");
    taxa(EdtCOFINS, "nrCOFINS");
    EdtEX_IPI->setText(texto("EX_IPI"));
    MemoAdic->setPlainText(texto("MemoAdic"));
    edtIdDest->setText(texto("IdCEST"));
    edtCEST->setText(texto("CEST"));
    EdtCodReceita->setText(texto("dsCodigoNaturezaReceita"));
    // The classification as listed and as shown: a change writes only what the user changed.
    DadosClassificacao lida;
    lida.cdCodigo = valorAtual(QStringLiteral("cdCodigo")).toLongLong();
    lida.cdClassificacao = texto("cdClassificacao");
    lida.dsClassificacao = texto("dsClassificacao");
    lida.nrPIS = valorAtual(QStringLiteral("nrPIS")).toDouble();
    lida.nrCOFINS = valorAtual(QStringLiteral("nrCOFINS")).toDouble();
    lida.dsPIS = texto("dsPIS");
    lida.dsCOFINS = texto("dsCOFINS");
    lida.EX_IPI = texto("EX_IPI");
    lida.MemoAdic = texto("MemoAdic");
    // Kept as the raw value rather than text, so a missing CEST stays NULL and is not confused
    // with code 0.
    lida.IdCEST = valorAtual(QStringLiteral("IdCEST"));
    lida.dsCodigoNaturezaReceita = texto("dsCodigoNaturezaReceita");
    m_copia.lido = classificacao::Copia(lida);
    // The total rate is not among the fields filled above, so it is added to the copy by its
    // column name.
    m_copia.lido.insert(QStringLiteral("vltaxa"), valorAtual(QStringLiteral("vltaxa")).toDouble());
    // Taken last, once every box is filled, with the same conversions that Salva() uses. A
    // description stored with trailing spaces, for instance, comes back trimmed, and comparing
    // against the shown copy keeps that from looking like a change by the user.
    m_copia.mostrado = classificacao::Copia(dadosDaTela());
}

void TFrmCdClassificacao::NovoRegistro()
{
    // Set directly, since no box has been left yet and taxaAoSair() has not worked out the total.
    for (QLineEdit* e : {edtTaxa, EdtPIS, EdtCOFINS})
        e->setText(QStringLiteral("0,00"));
    EdtEX_IPI->clear();
    CbxPis->setCurrentIndex(-1);
    CbxCofins->setCurrentIndex(-1);
    // A proposal; the key is taken again when the row is stored.
    EdtCdClas->setText(QString::number(classificacao::ProximoCodigo(db())));
    EdtCodigo->setFocus();
}

void TFrmCdClassificacao::taxaAoSair(QLineEdit* taxa)
{
    mostraNumero(taxa, numeroDoCampo(taxa));
    // The total comes from both boxes whichever was left: 1,65 and 7,60 show 9,25.
    mostraNumero(edtTaxa, numeroDoCampo(EdtPIS) + numeroDoCampo(EdtCOFINS));
}

void TFrmCdClassificacao::cofinsSegue()
{
    // The third PIS situation selects the third COFINS one. Text that matches no item exactly
    // gives -1, which empties the COFINS box; the case flag is needed because MatchFixedString
    // alone ignores case.
    CbxCofins->setCurrentIndex(CbxPis->findText(CbxPis->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// Serves both the copy of what was shown and the save, so a field added here enters both sides of
// the comparison.
DadosClassificacao TFrmCdClassificacao::dadosDaTela() const
{
    DadosClassificacao d;
    d.cdCodigo = EdtCdClas->text().toLongLong();
    d.cdClassificacao = EdtCodigo->text();
    d.dsClassificacao = EdtDescricao->text().trimmed();
    d.nrPIS = numeroDoCampo(EdtPIS);
    d.nrCOFINS = numeroDoCampo(EdtCOFINS);
    d.dsPIS = CbxPis->currentText();
    d.dsCOFINS = CbxCofins->currentText();
    d.EX_IPI = EdtEX_IPI->text();
    d.MemoAdic = MemoAdic->toPlainText();
    bool ok = false;
    const qint64 cest = edtIdDest->text().trimmed().toLongLong(&ok);
    // An empty or unreadable code becomes a null value, meaning no CEST, and not a link to code 0.
    d.IdCEST = ok ? QVariant(cest) : QVariant();
    d.dsCodigoNaturezaReceita = EdtCodReceita->text();
    return d;
}

bool TFrmCdClassificacao::ValidaCSTPisCofins()
{
    // Stores under regime "S" skip the rules between situation and rate altogether.
    if (EstadoLogin().tpEmpresa == QLatin1String("S"))
        return true;
    bool valido = true;
    const auto regra = [&valido](const QComboBox* cst, const QLineEdit* aliquota, const QString& imposto) {
        const QString t = cst->currentText();
        // Returns at once, because without two leading digits there is no code to test the rate
        // against.
        if (t.size() < 2 || !t.at(0).isDigit() || !t.at(1).isDigit()) {
            zv::mensagens().avisa(QStringLiteral("O CST de %1 deve começar com os dois dígitos do código.").arg(imposto));
            valido = false;
            return;
        }
        const int codigo = t.left(2).toInt();
        const double valor = numeroDoCampo(aliquota);
        const QString inicio = QStringLiteral("Valor incorreto para a aliquota de %1. Para este CST selecionado o valor tem que ser ").arg(imposto);
        // Codes 4, 6, 7, 8 and 9 need a zero rate, and 1, 2, 3 and 5 a rate above zero; other
        // codes, such as 49, accept either. So "06" with 0,65 is refused, and so is "01" with
        // 0,00.
        if ((codigo == 4 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 9) && valor != 0) {
            zv::mensagens().avisa(inicio + QStringLiteral("zero."));
            valido = false;
        } else if ((codigo == 1 || codigo == 2 || codigo == 3 || codigo == 5) && !(valor > 0)) {
            zv::mensagens().avisa(inicio + QStringLiteral("maior que zero."));
            valido = false;
        }
    };
    // Both taxes are checked even when the first fails, so the user learns of both problems in one
    // attempt.
    regra(CbxPis, EdtPIS, QStringLiteral("PIS"));
    regra(CbxCofins, EdtCOFINS, QStringLiteral("COFINS"));
    return valido;
}

// The checks stop at the first that fails. The rates are tested as numbers before
// ValidaCSTPisCofins() compares them with the situation.
bool TFrmCdClassificacao::ValidaCampos()
{
    // A rate that is not a number is refused naming its box, never saved as 0.
    return TFrmMdCadastro::ValidaCampos() && ConfereValorCampo(EdtPIS) && ConfereValorCampo(EdtCOFINS) && ValidaNcmOficial() &&
           ValidaCSTPisCofins() && ValidaCest();
}

// Runs both when the code is left and before saving. An empty code is valid and clears the CEST
// shown, so an old one does not stay beside it.
bool TFrmCdClassificacao::ValidaCest()
{
    const QString texto = edtIdDest->text().trimmed();
    if (texto.isEmpty()) {
        edtCEST->clear();
        return true;
    }
    bool ok = false;
    const qint64 id = texto.toLongLong(&ok);
    // Text that is not a number is treated as a code that does not exist, without asking the
    // database.
    const std::optional<QString> cest = ok ? classificacao::CestDoCodigo(db(), id) : std::nullopt;
    if (!cest) {
        edtCEST->clear();
        zv::mensagens().avisa(QStringLiteral("CEST não encontrado!"));
        edtIdDest->setFocus();
        edtIdDest->selectAll();
        return false;
    }
    edtCEST->setText(*cest);
    return true;
}

bool TFrmCdClassificacao::ValidaNcmOficial()
{
    const QString ncm = EdtCodigo->text().trimmed();
    // An existing row whose NCM was not changed passes even if the official table no longer has
    // it, so its rates and other fields can still be edited.
    if (Status != Novo && ncm == valorAtual(QStringLiteral("cdClassificacao")).toString().trimmed())
        return true;
    // Only the answer ForaDaLista refuses the NCM; every other one lets it through.
    if (TNegNcm::situacaoOficial(ncm) != TNegNcm::SituacaoOficial::ForaDaLista)
        return true;
    zv::mensagens().avisa(QStringLiteral("O NCM %1 não consta na tabela oficial de NCM em vigor!").arg(ncm));
    EdtCodigo->setFocus();
    EdtCodigo->selectAll();
    return false;
}

void TFrmCdClassificacao::BtnImportaNcmClick()
{
    // Asked at each click and before the file dialog, so a user without the right is not made to
    // choose a file first.
    if (VerificaPermissao(QStringLiteral("112"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    // A missing chooser and a cancelled dialog both give an empty path, and the import ends
    // without a message.
    const QString arquivo = escolheTabelaNcm ? escolheTabelaNcm() : QString();
    if (arquivo.isEmpty())
        return;
    int codigos = 0;
    try {
        // Declared inside the try block, so the wait cursor ends before either the error or the
        // success message appears.
        const zv::CursorEspera espera;
        codigos = TNegNcm::importaNcmOficial(arquivo);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdClassificacao.BtnImportaNcmClick"), zv::detalheDe(e));
        zv::mensagens().avisa(zv::mensagemDe(e));
        return;
    }
    zv::mensagens().informa(QStringLiteral("Tabela oficial de NCM importada: %1 códigos.").arg(codigos));
}

// Returns the code of the stored row, or an invalid QVariant when the save failed, which is how
// the caller can tell the two apart.
QVariant TFrmCdClassificacao::Salva()
{
    // The rates as shown, even when the focus never left their boxes.
    for (QLineEdit* e : {EdtPIS, EdtCOFINS})
        taxaAoSair(e);
    const DadosClassificacao d = dadosDaTela();
    if (Status == Novo) {
        qint64 codigo = 0;
        try {
            codigo = classificacao::Insere(db(), d);
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmCdClassificacao.BtnMdSalvarClick"), zv::detalheDe(e));
            // When a lost connection has been dealt with there, the message about an existing
            // classification would mislead, so it is left out.
            if (!TADOMinhasConnections::TrataConexaoPerdida())
                zv::mensagens().avisa(QStringLiteral("Não foi possível salvar os dados.  Verifique se esta classificação já existe!"));
            BtnMdCancelarClick();
            return {};
        }
        // The code shown until now was only the proposal from NovoRegistro(); Insere() returns the
        // one actually stored, and the two can differ.
        EdtCdClas->setText(QString::number(codigo));
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return codigo;
    }
    try {
        // The copy carries the values read and shown, and d the values now in the boxes, so
        // Altera() can tell which fields the user touched.
        classificacao::Altera(db(), m_copia, d);
    } catch (const std::exception& e) {
        // An outdated copy is tried first: once it has been handled there, neither the general
        // message nor the cancel below applies.
        if (trataCopiaVencida(e))
            return {};
        RegistraErro(QStringLiteral("TFrmCdClassificacao.BtnMdSalvarClick"), zv::detalheDe(e));
        BtnMdCancelarClick();
        if (!TADOMinhasConnections::TrataConexaoPerdida())
            zv::mensagens().informa(QStringLiteral("Não é possivel alterar os dados !"));
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return d.cdCodigo;
}

// Returns true when the row no longer exists, whether this call deleted it or it was already gone,
// and false when it remains or the deletion failed.
bool TFrmCdClassificacao::Exclui()
{
    const qint64 codigo = valorAtual(QStringLiteral("cdCodigo")).toLongLong();
    const QString ncm = valorAtual(QStringLiteral("cdClassificacao")).toString();
    // Use is looked up by the NCM and not by the row's code, so products with this NCM block the
    // deletion of any row that carries it. This comes before the question, so the user is not
    // asked to confirm something that will be refused.
    if (classificacao::NcmEmUso(db(), ncm)) {
        zv::mensagens().avisa(QStringLiteral("Existem produtos no cadastro com esta classificação!\nPor isso, você não poderá excluir."));
        return false;
    }
    // The default button is No, so a hasty Enter deletes nothing.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste codigo de classificação fiscal?"), zv::Mensagens::Botao::Nao))
        return false;
    try {
        if (!classificacao::Exclui(db(), codigo)) {
            // Gone already: the list shows what is stored now.
            zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(classificacao::nomeClassificacao(codigo, ncm)));
            return true;
        }
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdClassificacao.BtnMdExcluirClick"), zv::detalheDe(e));
        if (!TADOMinhasConnections::TrataConexaoPerdida())
            zv::mensagens().avisa(QStringLiteral("Não é possível excluir esta Classificação!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Classificação fiscal excluído com sucesso!"));
    return true;
}

// --- CEST and keys ---

void TFrmCdClassificacao::edtIdDestConsulta()
{
    std::optional<ClassificacaoEscolhida> cest;
    {
        // The inner block ends this guard together with the look-up, before the focus returns to
        // the form.
        zv::SemEnterParaTab semEnter;
        cest = ConsultaCEST(this);
    }
    // Giving up keeps code and CEST as they were, so what is shown is what will be saved.
    if (cest) {
        // Code and CEST are filled from the same choice, so they agree. setText() also leaves the
        // box unmodified, and leaving it does not look the code up again.
        edtIdDest->setText(cest->codigo);
        edtCEST->setText(cest->classificacao);
    }
    edtIdDest->setFocus();
}

bool TFrmCdClassificacao::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The asterisk is consumed even when the box is read-only, so it never reaches the text;
        // only the look-up depends on the box being editable. It runs through zv::protege because
        // Qt does not allow exceptions to leave an event handler.
        if (alvo == edtIdDest && k->text() == QLatin1String("*")) {
            if (!edtIdDest->isReadOnly())
                zv::protege(this, [this] { edtIdDestConsulta(); });
            return true;
        }
        // Descriptions accept any character. Keys without printable text, such as arrows and
        // Backspace, also pass, or the search box could not be edited.
        if (alvo == edtConsulta && CmbConsulta->currentIndex() != PorDescricao && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            // Codes, NCMs, CSTs and revenue codes are typed as digits.
            QChar c = k->text().at(0);
            // The character is passed by reference and comes back null when refused: 7 goes on to
            // the box, while x is swallowed here.
            SoDigitoKeyPress(c);
            if (c.isNull())
                return true;
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// --- Report ---

void TFrmCdClassificacao::BtnMdImprimirClick()
{
    // The report form lives only for this call, so each click starts with a new one and no state
    // remains from an earlier preview.
    TFrmRelNcmCest rel;
    rel.Preview();
}

} // namespace zv::cadprodutos

#include "moc_CdClassificacao.cpp"
