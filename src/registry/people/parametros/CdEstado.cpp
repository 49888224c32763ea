/*
 * Builds the registry screen of the states and their tax rates on top of TFrmMdCadastro, which
 * supplies the list page, the data page and the buttons. MontaConsulta writes the list query,
 * CarregaCampos copies the current row into the boxes, and Salva or Exclui writes back through
 * TDAOEstado inside a transaction. CarregaCampos also leaves in m_carregado the copy of the row
 * that a later alteration is compared with, so it has to run before Salva alters a state. The
 * two-letter abbreviation is the key and can be typed only while a state is being included.
 */
#include "people/parametros/CdEstado.h"

#include "domain/pessoas/DAOEstado.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "people/parametros/CamposParametros.h"
#include "people/parametros/RelEstado.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using zv::cadastros::campoTexto;
using zv::db::Consulta;

TFrmCdEstado::TFrmCdEstado(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdEstado"));
    setWindowTitle(QStringLiteral("Cadastro dos estados da federação"));
    QWidget* d = TBSheetMdCadastroDados;

    EdtSigla = campoTexto(d, "EdtSigla", 0);
    limitaAColuna(EdtSigla, QStringLiteral("Estado"), QStringLiteral("dsUf"));
    zv::cadastros::maiusculas(EdtSigla);
    EdtSigla->setMaximumWidth(60);
    EdtEstado = campoTexto(d, "EdtEstado", 0);
    limitaAColuna(EdtEstado, QStringLiteral("Estado"), QStringLiteral("nmEstado"), 20);
    zv::cadastros::aparaAoSair(EdtEstado);
    EdtIcms = campoTexto(d, "EdtIcms", 5);
    EdtICMSRevenda = campoTexto(d, "EdtICMSRevenda", 5);
    EdtIss = campoTexto(d, "EdtIss", 5);
    edtFCP = campoTexto(d, "edtFCP", 5);
    EdtIESubstituto = campoTexto(d, "EdtIESubstituto", 0);
    limitaAColuna(EdtIESubstituto, QStringLiteral("Estado"), QStringLiteral("dsInscriEstadContribSubstituto"));
    AplicaFiltro(EdtIESubstituto, Filtro::SoNumero);
    EdtMVA7 = campoTexto(d, "EdtMVA7", 0);
    EdtPis = campoTexto(d, "EdtPis", 5);
    EdtCofins = campoTexto(d, "EdtCofins", 5);
    EdtRenda = campoTexto(d, "EdtRenda", 5);
    EdtSocial = campoTexto(d, "EdtSocial", 5);
    EdtSimples = campoTexto(d, "EdtSimples", 5);
    EdtIpi = campoTexto(d, "EdtIpi", 5);
    // Six of the boxes marked here are hidden further down, so the user could not fill them by
    // hand. NovoRegistro puts "0,00" in them and CarregaCampos the stored rate, which keeps them
    // from being empty.
    for (QLineEdit* e : {EdtSigla, EdtEstado, EdtIcms, EdtICMSRevenda, EdtIss, edtFCP, EdtPis, EdtCofins, EdtRenda, EdtSocial,
                         EdtSimples, EdtIpi})
        MarcaObrigatorio(e);
    // taxas() reads the member pointers, so this loop has to come after all eleven rate boxes have
    // been created. Only edtFCP gets an exit handler of its own, because it has an upper limit to
    // check.
    for (QLineEdit* e : taxas()) {
        if (e == edtFCP)
            zv::cadastros::campoValor(e, [this] { edtFCPExit(); });
        else
            zv::cadastros::campoValor(e);
        if (e != EdtMVA7)
            e->setMaximumWidth(90);
    }
    EdtMVA7->setMaximumWidth(90);
    // Rates with the two decimals they are shown with; five characters, as the screen has always
    // taken them, but the MVA.
    const std::pair<QLineEdit*, const char*> colunasTaxas[] = {
        {EdtIcms, "nrIcms"}, {EdtICMSRevenda, "Icms_Revenda"}, {EdtIss, "nrIss"}, {edtFCP, "aliqCombatePobreza"},
        {EdtMVA7, "nrMVA"}, {EdtPis, "nrPis"}, {EdtCofins, "nrConfins"}, {EdtRenda, "nrImpRenda"},
        {EdtSocial, "nrContSocial"}, {EdtSimples, "nrSimples"}, {EdtIpi, "nrIpi"}};
    // Each box is tied to its own column of Estado with two decimals. The last argument repeats
    // the length the box was created with: 0 for EdtMVA7, 5 for the other ten.
    for (const auto& [campo, coluna] : colunasTaxas)
        ligaNumeroAColuna(campo, TipoNumero::Taxa, QStringLiteral("Estado"), QString::fromLatin1(coluna), 2,
                          campo == EdtMVA7 ? 0 : 5);
    // These six are hidden and never placed in the grid, but they are still loaded and still read
    // by estadoDaTela(). That is how their values survive an alteration made on this screen.
    for (QLineEdit* e : {EdtPis, EdtCofins, EdtRenda, EdtSocial, EdtSimples, EdtIpi})
        e->setVisible(false);

    LblMVA7 = RotuloCampo(d, "LblMVA7", QStringLiteral("MVA RETIDO para calculo do ICMS Substituto"), EdtMVA7);
    PnlMVA = new QFrame(d);
    PnlMVA->setObjectName(QStringLiteral("PnlMVA"));
    PnlMVA->setFrameShape(QFrame::StyledPanel);
    auto* nota = new QLabel(QStringLiteral("Este campo serve para definir o MVA dos produtos para cálculo do ICMS de débito, "
                                           "quando o ramo de atividade selecionado nas configurações do sistema é 'Auto-Peças'"),
                            PnlMVA);
    nota->setObjectName(QStringLiteral("LblNotaMVA"));
    nota->setWordWrap(true);
    (new QVBoxLayout(PnlMVA))->addWidget(nota);

    auto* g = new QGridLayout(d);
    int linha = 0;
    // Puts a label and its box on the same row and only then moves linha on. The seven calls below
    // fill rows 0 to 6, the MVA box takes row 7, its note row 8, and row 9 takes the spare height.
    const auto poe = [&](const char* nome, const QString& texto, QWidget* campo) {
        g->addWidget(RotuloCampo(d, nome, texto, campo), linha, 0);
        g->addWidget(campo, linha++, 1);
    };
    poe("LblSigla", QStringLiteral("Sigla do Estado"), EdtSigla);
    poe("LblEstado", QStringLiteral("Nome do Estado"), EdtEstado);
    poe("LblIcms", QStringLiteral("Aliquota Interna de ICMS (%)"), EdtIcms);
    poe("LblICMSRevenda", QStringLiteral("Aliquota interestadual de ICMS (%)"), EdtICMSRevenda);
    poe("LblIss", QStringLiteral("ISSQN ( Imposto sobre os serviços % )"), EdtIss);
    poe("LblFCP", QStringLiteral("Alíquota do Fundo de Combate a Pobreza (%)"), edtFCP);
    poe("LblIESubstituto", QStringLiteral("I.E. Contribuinte Substituto"), EdtIESubstituto);
    g->addWidget(LblMVA7, linha, 0);
    g->addWidget(EdtMVA7, linha++, 1);
    g->addWidget(PnlMVA, linha++, 0, 1, 2);
    g->setRowStretch(linha, 1);
    g->setColumnStretch(2, 1);

    // The MVA is asked only of auto-parts stores; the others keep what is stored.
    const bool autoPecas = EstadoLogin().ramoAtividade == QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{EdtMVA7, LblMVA7, PnlMVA})
        w->setVisible(autoPecas);

    setTabOrder(EdtSigla, EdtEstado);
    setTabOrder(EdtEstado, EdtIcms);
    setTabOrder(EdtIcms, EdtICMSRevenda);
    setTabOrder(EdtICMSRevenda, EdtIss);
    setTabOrder(EdtIss, edtFCP);
    setTabOrder(edtFCP, EdtIESubstituto);
    setTabOrder(EdtIESubstituto, EdtMVA7);

    // No print options: the print button prints the list of states.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // The items stand in the order of the cases in MontaConsulta: 0 lists everything, 1 filters by
    // dsUf, 2 by nmEstado. A new item needs a case there at the same position.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Sigla"), QStringLiteral("Estado")});
    CmbConsulta->setCurrentIndex(1);
    defineCampoChave(QStringLiteral("Sigla"));
    // These titles follow the first six columns of the SELECT in MontaConsulta, so the two must be
    // reordered together.
    defineTitulos({QStringLiteral("Sigla"), QStringLiteral("Estado"), QStringLiteral("Aliq_Interna_ICMS"), QStringLiteral("ImpRenda"),
                   QStringLiteral("ISS"), QStringLiteral("aliqCombatePobreza")});
    definePermissao(QStringLiteral("103"));
    // Only the first six list columns are shown.
    // The hidden columns come last: no stretching of the last one.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The query returns 14 columns; 6 to 13 are hidden but must stay in it, because CarregaCampos
    // reads them from the current row. Hiding them at each model reset applies it to the columns
    // the query has just brought.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 6);
    });
    // Comes last because HabilitaCampos touches EdtSigla, which has to exist by then.
    HabilitaCampos(false);
}

// The eleven rate boxes, hidden ones included, for the steps that treat them alike: setting them
// up, zeroing them for a new state and checking them before saving. A further rate belongs here
// and also in colunasTaxas, the SELECT, ColunasEstado, CarregaCampos and estadoDaTela().
QList<QLineEdit*> TFrmCdEstado::taxas() const
{
    return {EdtIcms, EdtICMSRevenda, EdtIss, edtFCP, EdtMVA7, EdtPis, EdtCofins, EdtRenda, EdtSocial, EdtSimples, EdtIpi};
}

// The search box is emptied before the list is queried, and it gets the focus last, when the list
// page is already in front.
void TFrmCdEstado::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    edtConsulta->clear();
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdEstado::FormActivate()
{
    voltaALista(QString());
}

void TFrmCdEstado::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(15);
}

void TFrmCdEstado::CmbConsultaClick() { edtConsulta->setFocus(); }

void TFrmCdEstado::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The aliases are a contract: CarregaCampos, ColunasEstado and Exclui look the values up by
    // these names, so renaming one here means renaming it there. A null aliqCombatePobreza is
    // listed as 0.
    QString sql = QStringLiteral(
        "SELECT dsUf AS Sigla, nmEstado AS Estado, nrIcms AS Aliq_Interna_ICMS, nrImpRenda AS ImpRenda, nrIss AS ISS, "
        "COALESCE(aliqCombatePobreza, 0) AS aliqCombatePobreza, nrConfins AS COFINS, nrPis AS PIS, nrContSocial AS ContSocial, "
        "nrSimples AS Simples, nrIpi AS IPI, Icms_Revenda AS Aliq_Interestadual_Icms, nrMVA, dsInscriEstadContribSubstituto "
        "FROM Estado ");
    // The filter takes the first 40 characters of the typed text followed by "%".
    const auto filtro = zv::db::filtroTexto(campoFiltro == 1 ? QStringLiteral("dsUf") : QStringLiteral("nmEstado"),
                                            QStringLiteral("texto"), texto.left(39), zv::db::Busca::PadraoComecaCom);
    // Ordering by name adds dsUf as a second key, so that equal names keep a fixed order. Any
    // value other than 1 or 2 lists all states by abbreviation.
    switch (campoFiltro) {
    case 1:
        sql += QStringLiteral("WHERE %1 ORDER BY dsUf").arg(filtro.sql);
        break;
    case 2:
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(nmEstado), dsUf").arg(filtro.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY dsUf");
        break;
    }
    // The text is bound after the statement is prepared, and only in the two cases whose SQL
    // contains the filter; the unfiltered statement has no placeholder to receive it.
    consulta.prepara(sql);
    if (campoFiltro == 1 || campoFiltro == 2)
        filtro.vincula(consulta);
}

namespace {

// The state's columns with the list column each is shown from.
const std::pair<const char*, const char*> ColunasEstado[] = {
    {"nmEstado", "Estado"},        {"nrIcms", "Aliq_Interna_ICMS"},       {"nrConfins", "COFINS"},
    {"nrPis", "PIS"},              {"nrImpRenda", "ImpRenda"},            {"nrContSocial", "ContSocial"},
    {"nrSimples", "Simples"},      {"nrIss", "ISS"},                      {"nrIpi", "IPI"},
    {"Icms_Revenda", "Aliq_Interestadual_Icms"}, {"nrMVA", "nrMVA"}, {"aliqCombatePobreza", "aliqCombatePobreza"},
    {"dsInscriEstadContribSubstituto", "dsInscriEstadContribSubstituto"}};

} // namespace

void TFrmCdEstado::CarregaCampos()
{
    EdtSigla->setText(valorAtual(QStringLiteral("Sigla")).toString());
    EdtEstado->setText(valorAtual(QStringLiteral("Estado")).toString());
    const std::pair<QLineEdit*, const char*> colunas[] = {
        {EdtIcms, "Aliq_Interna_ICMS"}, {EdtICMSRevenda, "Aliq_Interestadual_Icms"}, {EdtIss, "ISS"}, {edtFCP, "aliqCombatePobreza"},
        {EdtMVA7, "nrMVA"}, {EdtPis, "PIS"}, {EdtCofins, "COFINS"}, {EdtRenda, "ImpRenda"}, {EdtSocial, "ContSocial"},
        {EdtSimples, "Simples"}, {EdtIpi, "IPI"}};
    for (const auto& [campo, coluna] : colunas)
        mostraNumero(campo, valorAtual(QString::fromLatin1(coluna)).toDouble());
    EdtIESubstituto->setText(valorAtual(QStringLiteral("dsInscriEstadContribSubstituto")).toString());
    // A state already stored keeps its abbreviation: Salva uses the text of this box as the key of
    // the row to alter.
    EdtSigla->setEnabled(false);
    // The old copy is dropped first, so nothing of the state shown before stays in it. The lido
    // part takes the list values untouched, so a null stays null there although its box shows a
    // number.
    m_carregado = {};
    for (const auto& [coluna, lista] : ColunasEstado)
        m_carregado.lido.insert(QString::fromLatin1(coluna), valorAtual(QString::fromLatin1(lista)));
    // Has to follow the filling of the boxes. It uses the same reading that Salva repeats later,
    // so a box nobody touched gives the same value both times, even where showing the number
    // altered it.
    m_carregado.mostrado = estadoDaTela();
}

// Keys are the column names of the table, the same thirteen that ColunasEstado lists, so that the
// maps in m_carregado and the one built on saving can be matched key by key. The name is trimmed
// on every reading: "Bahia " in the box counts as "Bahia" both when loaded and when saved, so a
// trailing blank alone is no change.
QVariantMap TFrmCdEstado::estadoDaTela() const
{
    return {{QStringLiteral("nmEstado"), EdtEstado->text().trimmed()},
            {QStringLiteral("nrIcms"), numeroDoCampo(EdtIcms)},
            {QStringLiteral("nrConfins"), numeroDoCampo(EdtCofins)},
            {QStringLiteral("nrPis"), numeroDoCampo(EdtPis)},
            {QStringLiteral("nrImpRenda"), numeroDoCampo(EdtRenda)},
            {QStringLiteral("nrContSocial"), numeroDoCampo(EdtSocial)},
            {QStringLiteral("nrSimples"), numeroDoCampo(EdtSimples)},
            {QStringLiteral("nrIss"), numeroDoCampo(EdtIss)},
            {QStringLiteral("nrIpi"), numeroDoCampo(EdtIpi)},
            {QStringLiteral("Icms_Revenda"), numeroDoCampo(EdtICMSRevenda)},
            {QStringLiteral("nrMVA"), numeroDoCampo(EdtMVA7)},
            {QStringLiteral("aliqCombatePobreza"), numeroDoCampo(edtFCP)},
            {QStringLiteral("dsInscriEstadContribSubstituto"), EdtIESubstituto->text()}};
}

// The base goes first and the key box is decided after it, so that its general setting does not
// reopen the abbreviation. Status must already hold the new mode when this is called.
void TFrmCdEstado::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // The abbreviation is the key: typed only for a new state.
    EdtSigla->setEnabled(habilita && Status == Novo);
}

// Rates start at "0,00" and not blank, which also gives the hidden required boxes a value. The
// focus goes to the abbreviation, the one box that is open only in this mode.
void TFrmCdEstado::NovoRegistro()
{
    for (QLineEdit* e : taxas())
        e->setText(QStringLiteral("0,00"));
    EdtIESubstituto->clear();
    EdtSigla->setFocus();
}

// Runs when the user leaves the box. The limit itself is accepted: 2,00 passes, while 2,01 brings
// the warning and takes the focus back. The typed value is left for the user to correct.
void TFrmCdEstado::edtFCPExit()
{
    if (numeroDoCampo(edtFCP) > 2) {
        zv::mensagens().avisa(QStringLiteral("A alíquota do Fundo de Combate a Pobreza não pode exceder os 2%."));
        edtFCP->setFocus();
    }
}

// A box on a tab page that is not in front counts as not visible, so when the list page is shown
// the focus stays where it is.
void TFrmCdEstado::focaNome()
{
    if (EdtEstado->isVisible())
        EdtEstado->setFocus();
}

// The base does the saving. If the screen is still editing afterwards, the focus is left alone, so
// the user stays at the box that needs correcting.
void TFrmCdEstado::BtnMdSalvarClick()
{
    TFrmMdCadastro::BtnMdSalvarClick();
    if (!editando())
        focaNome();
}

// Returns the abbreviation when the state was written and an invalid QVariant when it was not. A
// rate that fails its check returns before anything is written and without cancelling, so the
// typed data stays; a failed write cancels the edit.
QVariant TFrmCdEstado::Salva()
{
    for (QLineEdit* e : taxas())
        if (!ConfereValorCampo(e))
            return {};
    const QString uf = EdtSigla->text().trimmed();
    // Adds the key to the columns of the screen, for the insert only. An alteration passes uf
    // separately, because the key itself is never changed.
    const auto valores = [&] {
        QVariantMap v = estadoDaTela();
        v.insert(QStringLiteral("dsUf"), uf);
        return v;
    };

    if (Status == Novo) {
        // A state already registered is told as such; any other failure with its own reason.
        QString motivo;
        // Looking the abbreviation up first gives the common duplicate its own message without
        // attempting the insert. The unique violation caught below covers the same case when it
        // arises between this check and the insert.
        bool duplicada = TDAOEstado::estadoExiste(db(), uf);
        if (!duplicada) {
            try {
                // The state and its event record share one transaction, and confirma() is reached
                // only when both calls went through. The success message waits for it.
                zv::db::Transacao t(db());
                TDAOEstado::insereEstado(db(), valores());
                GravaEvento(QStringLiteral("Inclusão de Estado "), uf, QStringLiteral("7"));
                t.confirma();
                zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
                return uf;
            } catch (const zv::db::ErroBanco& e) {
                // Saved by another workstation since the check above.
                duplicada = e.violacaoUnica();
                // This text is shown only when the failure is not a duplicate; a duplicate gets
                // the fixed warning instead.
                motivo = e.mensagem();
                RegistraErro(QStringLiteral("TFrmCdEstado.BtnMdSalvarClick"), zv::detalheDe(e));
            } catch (const std::exception& e) {
                motivo = zv::mensagemDe(e);
                RegistraErro(QStringLiteral("TFrmCdEstado.BtnMdSalvarClick"), zv::detalheDe(e));
            }
        } else {
            RegistraErro(QStringLiteral("TFrmCdEstado.BtnMdSalvarClick"), QStringLiteral("Sigla já cadastrada: ") + uf);
        }
        if (duplicada)
            zv::mensagens().avisa(QStringLiteral("Sigla já cadastrada!"));
        else
            zv::mensagens().erro(QStringLiteral("Não foi possível incluir o estado!\n") + motivo);
        // Both kinds of failure abandon the new state, after the message has been shown.
        BtnMdCancelarClick();
        return {};
    }

    try {
        zv::db::Transacao t(db());
        // Only the columns changed are written, refused when another station changed or deleted them.
        TDAOEstado::alteraEstado(db(), uf, m_carregado, estadoDaTela(),
                                 QStringLiteral("o estado %1 - %2").arg(uf, m_carregado.lido.value(QStringLiteral("nmEstado")).toString()));
        GravaEvento(QStringLiteral("Alteração de Estado "), uf, QStringLiteral("7"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // This handler stands before the general one so that a stale copy leaves the method as an
        // exception, with no message and no cancelling here; the caller has to deal with it.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdEstado.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possivel fazer a alteração!\n") + zv::mensagemDe(e));
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return uf;
}

// Returns true only when the deletion was confirmed in the database. The question is asked with No
// as the default button.
bool TFrmCdEstado::Exclui()
{
    bool excluido = false;
    if (zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste estado?"), zv::Mensagens::Botao::Nao)) {
        const QString uf = valorAtual(QStringLiteral("Sigla")).toString();
        // Starts as true so that a failed deletion, which never assigns it, gives only the message
        // of the catch block and not also the one about a state already deleted.
        bool havia = true;
        try {
            zv::db::Transacao t(db());
            havia = TDAOEstado::apagaEstado(db(), uf);
            // When the row was no longer there, no event is recorded and the transaction is left
            // unconfirmed.
            if (havia) {
                GravaEvento(QStringLiteral("Exclusão de Estado "), uf, QStringLiteral("7"));
                t.confirma();
                excluido = true;
            }
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmCdEstado.BtnMdExcluirClick"), zv::detalheDe(e));
            zv::mensagens().erro(QStringLiteral("Você não pode excluir este estado!"));
        }
        // The name comes from the current list row, so this message must be built before
        // AtualizaConsulta() replaces the list.
        if (!havia)
            zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(
                QStringLiteral("o estado %1 - %2").arg(uf, valorAtual(QStringLiteral("Estado")).toString())));
        if (excluido)
            zv::mensagens().informa(QStringLiteral("Estado excluído com sucesso!"));
    }
    // Whatever the answer: the list again, its first row shown, the name focused.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    focaNome();
    return excluido;
}

// Asks for the print right under the same code, 103, that the constructor gives to
// definePermissao. Only the answer "N" stops the report.
void TFrmCdEstado::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("103"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    TFrmRelEstado rel;
    rel.Preview();
}

#include "moc_CdEstado.cpp"
