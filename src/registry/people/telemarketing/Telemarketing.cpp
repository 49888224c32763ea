/*
 * The filter controls become a TFiltroTelemarketing, whose prepared query fills the list; each
 * model reset then refreshes the count and the columns. Showing a contact copies its list record
 * into the fields and keeps two snapshots, as read and as displayed, which Salva hands over with
 * the edited contact. A saved key is remembered so that the next run still lists it while the
 * filters stay the same. m_criado holds the list query back until the filters are filled, and
 * m_carregando marks fields being filled by the program.
 */
#include "people/telemarketing/Telemarketing.h"

#include "people/telemarketing/GravacaoTelemarketing.h"
#include "people/telemarketing/RelTelemarketing.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/Permissoes.h"
#include "dialogs/busca/BuscaObjeto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using zv::cadastros::SituacaoLigacao;

namespace {

// The text has no "|", so codigoItem gives null for it, which the filter takes as every employee.
const QString todos() { return QStringLiteral("(Todos)"); }

} // namespace

// The reference is to a static shared by all instances: assigning to it replaces the search for
// every form.
std::function<std::optional<TPessoa>()>& TFrmTelemaketing::buscaPessoa()
{
    static std::function<std::optional<TPessoa>()> busca = [] { return TBuscaObjeto::BuscaPessoa({tpCliente}); };
    return busca;
}

TFrmTelemaketing::TFrmTelemaketing(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmTelemaketing"));
    setWindowTitle(QStringLiteral("Telemarketing"));
    // Both pages are built first, because the connections and HabilitaCampos below use their
    // widgets.
    montaLista();
    montaDados();
    defineCampoChave(QStringLiteral("cdCodigo"));
    // The titles follow the column order of consultaTelemarketing; a column added or moved there
    // must be added or moved here.
    defineTitulos({QStringLiteral("Vendedor"), QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Ligar_Dia"),
                   QStringLiteral("Ativo"), QStringLiteral("DtCadastro"), QStringLiteral("dsMemo"), QStringLiteral("Data_Alteracao"),
                   QStringLiteral("cdCodigo"), QStringLiteral("cdPessoa_1"), QStringLiteral("dsFlag"), QStringLiteral("DT_Ligacao")});
    definePermissao(QStringLiteral("28"));
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { aposListar(); });
    ligaRegrasCampos();
    HabilitaCampos(false);
}

void TFrmTelemaketing::FormCreate()
{
    TFrmCdParametro::FormCreate();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    {
        // Filling these controls would emit change signals while the other filters are still
        // unset; the blockers last until the end of this block.
        QSignalBlocker b1(CmbConsulta), b2(dtInicial), b3(dtFinal), b4(CbxTipoCliente), b5(CbxFuncionario), b6(CbxfuncDados),
            b7(CbxCliente), b8(DtLigarDia);
        CmbConsulta->clear();
        CmbConsulta->addItems({QStringLiteral("Cliente"), QStringLiteral("Codigo")});
        // MontaConsulta reads field 1 as the customer code, so "Codigo" has to stay second.
        CmbConsulta->setCurrentIndex(0);
        dtInicial->setDate(zv::cadastros::hojeEstacao());
        dtFinal->setDate(zv::cadastros::hojeEstacao());
        DtLigarDia->setDate(zv::cadastros::hojeEstacao());

        CbxTipoCliente->clear();
        CbxTipoCliente->addItems(zv::cadastros::tiposClienteContato());
        CbxTipoCliente->addItem(todos());
        CbxTipoCliente->setCurrentIndex(CbxTipoCliente->count() - 1);

        m_clientes = zv::cadastros::clientesContato();
        // Items are added in the order of m_clientes, so an item's position is also its customer's
        // position in that list.
        for (const auto& c : m_clientes)
            CbxCliente->addItem(c.nome);
        CbxCliente->setCurrentIndex(-1);

        const QStringList funcionarios = zv::cadastros::funcionariosContato();
        for (QComboBox* c : {CbxFuncionario, CbxfuncDados}) {
            c->clear();
            c->addItems(funcionarios);
        }
        CbxFuncionario->addItem(todos());
        CbxFuncionario->setCurrentIndex(CbxFuncionario->count() - 1);
        CbxfuncDados->setCurrentIndex(-1);
    }
    LimpaGrid(StGridOrcamento);
    LimpaGrid(SgTelefone);
    // This must come before AtualizaConsulta, since MontaConsulta returns without preparing
    // anything while the flag is false.
    m_criado = true;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    TBSheetMdCadastroConsultaEnter();
}

// --- The list ---

QVariant TFrmTelemaketing::codigoItem(const QString& item)
{
    // For "ANA | 12" the bar is at position 4 and the rest, trimmed, gives 12.
    const int barra = item.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return {};
    bool ok = false;
    const int codigo = item.mid(barra + 1).trimmed().toInt(&ok);
    // A code that is not a number gives null instead of 0, which would filter by an employee 0.
    return ok ? QVariant(codigo) : QVariant();
}

void TFrmTelemaketing::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    if (!m_criado)
        return;
    zv::cadastros::TFiltroTelemarketing f;
    // A group with no option chosen answers a negative index, which is raised to 0, the choice
    // that leaves nobody out.
    f.ativos = std::max(0, RgAtivos->ItemIndex());
    f.cdFuncionario = codigoItem(CbxFuncionario->currentText());
    f.tipoCliente = CbxTipoCliente->currentIndex() < 0 || CbxTipoCliente->currentText() == todos() ? QString() : CbxTipoCliente->currentText();
    // The cast relies on the radio buttons standing in the order of the enum's values: 0 all, 1
    // made, 2 to be made.
    f.situacao = SituacaoLigacao(std::max(0, RgSituacao1->ItemIndex()));
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    f.porCodigo = campoFiltro == 1;
    f.texto = texto;
    // The contact just saved stays listed, and so shown, until the user changes a filter: a call
    // scheduled or moved to a day the period leaves out would otherwise give the page to another
    // contact, and the next Alterar to it.
    if (!f.mesmosFiltros(m_filtro))
        m_mantido = QVariant();
    f.mantido = m_mantido;
    // Kept for the next comparison and for the print, which repeats this run even if the controls
    // have been changed since.
    m_filtro = f;
    zv::cadastros::consultaTelemarketing(f).preparaEm(consulta);
}

void TFrmTelemaketing::aposListar()
{
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(ADOQryConsulta->rowCount()));
    // The memo, the flag, the employee's code and the registration date are not named here, yet
    // CarregaCampos reads them from the same record, so the query must keep them.
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta->record(),
                                      {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Ligar_Dia"), QStringLiteral("Ativo"),
                                       QStringLiteral("Data_Alteracao"), QStringLiteral("DT_Ligacao"), QStringLiteral("Vendedor"),
                                       QStringLiteral("cdCodigo")});
}

void TFrmTelemaketing::RgSituacao1Click()
{
    // Only the made calls are ranged by the day they were made; the other two choices range the
    // day to call.
    LblPeriodo->setText(RgSituacao1->ItemIndex() == 1 ? QStringLiteral("A Ligadas de -->") : QStringLiteral("A Ligar de -->"));
    AtualizaConsulta();
}

void TFrmTelemaketing::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

// --- The data page ---

int TFrmTelemaketing::codigoCliente() const { return EdtCodigo->text().trimmed().toInt(); }

void TFrmTelemaketing::CarregaCampos()
{
    // The flag gets its former value back on leaving the method, by an exception too.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    const QSqlRecord r = registroAtual();
    const auto v = [&r](const char* campo) { return r.value(QString::fromUtf8(campo)); };
    const int funcionario = v("cdPessoa_1").toInt();
    int indice = -1;
    // The search is by code, not by the item's text. An employee no longer in the list leaves -1,
    // so the combo shows none and a save requires choosing one.
    for (int i = 0; i < CbxfuncDados->count() && indice < 0; ++i)
        if (codigoItem(CbxfuncDados->itemText(i)) == QVariant(funcionario))
            indice = i;
    CbxfuncDados->setCurrentIndex(indice);
    EdtCodigo->setText(v("Código").toString());
    const QString cliente = v("Cliente").toString();
    // A customer the combo does not offer gives -1, which empties the edit text; the name is
    // therefore set afterwards, so that it shows either way.
    CbxCliente->setCurrentIndex(CbxCliente->findText(cliente, Qt::MatchExactly));
    CbxCliente->setEditText(cliente);
    DtLigarDia->setDate(zv::db::momentoDe(v("Ligar_Dia")).date());
    MskAlteracao->setText(zv::cadastros::textoDaData(zv::db::momentoDe(v("Data_Alteracao")).date()));
    const QDate ligacao = zv::db::momentoDe(v("DT_Ligacao")).date();
    if (ligacao.isValid())
        EdtDataChegada->setText(zv::cadastros::textoDaData(ligacao));
    else
        EdtDataChegada->clear();
    CkbAtivo->setChecked(v("Ativo").toString() == QLatin1String("S"));
    RadioGroup1->setItemIndex(v("dsFlag").toString() == QLatin1String("N") ? 0 : 1);
    MskClienteDesde->setText(zv::cadastros::textoDaData(zv::db::momentoDe(v("DtCadastro")).date()));
    Memo->setPlainText(v("dsMemo").toString());
    // Orders and last purchase are fetched on request, so what is left from the previous contact
    // is cleared and both boxes are unticked.
    LimpaGrid(StGridOrcamento);
    LblTotal->setText(QStringLiteral("0"));
    MskData->clear();
    CkbPedidos->setChecked(false);
    CkbUltimaCompra->setChecked(false);
    carregaTelefones();
    // The snapshots come after the last field is filled. Widgets can alter a value: a date edit
    // ignores a null date, and a text edit turns CR LF into LF. `m_lido` therefore takes the
    // record's own values over a copy of the displayed ones, so that such a difference is not
    // mistaken for an edit by the user or by another station.
    m_mostrado = contatoDaTela();
    m_lido = m_mostrado;
    m_lido.ligarDia = zv::db::momentoDe(v("Ligar_Dia")).date();
    m_lido.dialogo = v("dsMemo").toString();
    m_lido.ligacao = ligacao;
    m_lido.cdFuncionario = funcionario;
}

zv::cadastros::TDadosContato TFrmTelemaketing::contatoDaTela() const
{
    zv::cadastros::TDadosContato dados;
    // The key comes from the list, not from a field. For a new contact it has no effect: the
    // insert does not bind it and Salva replaces it with the generated one.
    dados.cdCodigo = valorAtual(QStringLiteral("cdCodigo")).toInt();
    dados.cdPessoa = codigoCliente();
    dados.ligarDia = DtLigarDia->date();
    dados.dialogo = Memo->toPlainText();
    dados.emissao = zv::cadastros::hojeEstacao();
    // No chosen employee gives a null variant, which becomes 0.
    dados.cdFuncionario = codigoItem(CbxfuncDados->currentText()).toInt();
    dados.ligacao = dataLigacao();
    return dados;
}

void TFrmTelemaketing::LimpaCampos()
{
    QScopedValueRollback<bool> carregando(m_carregando, true);
    TFrmCdParametro::LimpaCampos();
    CbxCliente->setCurrentIndex(-1);
    CbxCliente->setEditText(QString());
    Memo->clear();
    // Item 1 is the pending state, which a contact without a call date has.
    RadioGroup1->setItemIndex(1);
    LimpaGrid(StGridOrcamento);
    LimpaGrid(SgTelefone);
    LblTotal->setText(QStringLiteral("0"));
}

void TFrmTelemaketing::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCodigo, CbxCliente, CbxfuncDados, DtLigarDia, EdtDataChegada, Memo})
        w->setEnabled(habilita);
    // These two stay disabled whatever `habilita` says: the active state belongs to the customer,
    // and the call state follows from the call date.
    CkbAtivo->setEnabled(false);
    RadioGroup1->setEnabled(false);
}

void TFrmTelemaketing::BtnMdNovoClick()
{
    // The employee shown stays for the new contact.
    const int funcionario = CbxfuncDados->currentIndex();
    // The employee's position is read before this call and put back only if a new record was
    // really started.
    TFrmCdParametro::BtnMdNovoClick();
    if (Status == Novo)
        CbxfuncDados->setCurrentIndex(funcionario);
}

void TFrmTelemaketing::NovoRegistro()
{
    QScopedValueRollback<bool> carregando(m_carregando, true);
    limpaCliente();
    EdtCodigo->clear();
    CbxCliente->setCurrentIndex(-1);
    CbxCliente->setEditText(QString());
    CkbAtivo->setChecked(false);
    EdtDataChegada->clear();
    DtLigarDia->setDate(zv::cadastros::hojeEstacao());
    Memo->clear();
    RadioGroup1->setItemIndex(1);
    EdtCodigo->setFocus();
}

void TFrmTelemaketing::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    // The second test also locks a contact whose call date field holds something that is not a
    // valid date. An empty "  /  /    " leaves nothing once slashes and spaces are removed, so it
    // counts as pending.
    if (dataLigacao().isValid() || !EdtDataChegada->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        // A made call is not edited again.
        HabilitaCampos(false);
        return;
    }
    // Reschedule: the customer of a contact stays; day, call date, employee and dialogue change.
    EdtCodigo->setEnabled(false);
    CbxCliente->setEnabled(false);
    DtLigarDia->setFocus();
}

QDate TFrmTelemaketing::dataLigacao(bool* valida) const
{
    const QString t = EdtDataChegada->text();
    const bool vazio = QString(t).remove(QLatin1Char('/')).trimmed().isEmpty();
    // The text must match the whole format: "31/02/2024" gives a null date with `valida` false,
    // while an empty field gives a null date with `valida` true. Callers that must tell the two
    // apart have to pass `valida`.
    const QDate d = vazio ? QDate() : QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (valida)
        *valida = vazio || d.isValid();
    return d;
}

bool TFrmTelemaketing::ValidaCampos()
{
    // The contact is of a customer the agenda can list (with his type and salesman): a code typed
    // for anyone else would be stored and never listed, changed nor deleted.
    if ((CbxCliente->currentIndex() < 0 && EdtCodigo->text().trimmed().isEmpty())
        || !zv::cadastros::clienteDaAgenda(codigoCliente())) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Você deve especificar o cliente!"));
        return false;
    }
    if (CbxfuncDados->currentIndex() < 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Você deve especificar o funcionário!"));
        return false;
    }
    // The call date is checked last, and its result decides the whole validation.
    return EdtDataChegadaExit();
}

QVariant TFrmTelemaketing::Salva()
{
    const bool inclusao = Status == Novo;
    zv::cadastros::TDadosContato dados = contatoDaTela();
    try {
        if (inclusao)
            dados.cdCodigo = zv::cadastros::incluiContato(dados);
        else
            // Only what the user changed is written, refused when another station changed or deleted it.
            zv::cadastros::alteraContato(m_lido, m_mostrado, dados);
    } catch (const zv::db::CopiaVencida&) {
        // This handler has to stand before the general one, which would otherwise report the
        // refusal as a plain failure and cancel the user's edit. Rethrown, it reaches the caller
        // with the fields still as typed.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmTelemaketing.BtnMdSalvarClick"), zv::detalheDe(e));
        // After a lost connection the method leaves at once, without the cancel and the list run
        // below, which would query the database again. An empty variant tells the caller that
        // nothing was saved.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        zv::mensagens().erro(inclusao ? QStringLiteral("Não foi possivel salvar os dados!") : QStringLiteral("Não foi possivel alterar os dados!"));
        BtnMdCancelarClick();
        AtualizaConsulta();
        return {};
    }
    // Set only after a successful write, so that the next list run includes this contact even when
    // its day lies outside the period.
    m_mantido = dados.cdCodigo;
    MskAlteracao->setText(zv::cadastros::textoDaData(dados.emissao));
    // The same rule as flagContato, applied to the page without reading the row again.
    RadioGroup1->setItemIndex(dados.ligacao.isValid() ? 0 : 1);
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return dados.cdCodigo;
}

bool TFrmTelemaketing::Exclui()
{
    const QVariant chave = valorAtual(QStringLiteral("cdCodigo"));
    bool excluido = false;
    // "No" is the default button, so a hasty Enter deletes nothing.
    if (zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste contato com o cliente?"), zv::Mensagens::Botao::Nao)) {
        try {
            // Only this contact: the customer's other calls stay on the agenda.
            excluido = zv::cadastros::excluiContato(chave.toInt());
            // No row was deleted because the contact was already gone; the list run below then
            // drops it from the screen.
            if (!excluido)
                zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(zv::cadastros::registroContato(chave.toInt())));
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmTelemaketing.BtnMdExcluirClick"), zv::detalheDe(e));
            if (TADOMinhasConnections::TrataConexaoPerdida())
                return false;
            zv::mensagens().erro(QStringLiteral("Você não pode excluir este lançamento!"));
        }
        if (excluido)
            zv::mensagens().informa(QStringLiteral("Exclusão Ok!"));
    }
    // Only a row really deleted gives true; a "No", a contact already gone and an error all go on
    // to the list run.
    if (excluido)
        return true;
    // Whatever the answer, the list runs again from its first row.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return false;
}

void TFrmTelemaketing::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("28"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    // The print lists what its title says: the filters only, without the contact the data page
    // keeps after a save.
    zv::cadastros::TFiltroTelemarketing filtro = m_filtro;
    // The filter is a copy, so clearing the kept contact here leaves m_filtro, and with it the
    // screen's list, as it was.
    filtro.mantido = {};
    TFrmRelTelemarketing rel(zv::cadastros::consultaTelemarketing(filtro), filtro.situacao, filtro.inicio, filtro.fim);
    rel.Preview();
}

#include "moc_Telemarketing.cpp"
