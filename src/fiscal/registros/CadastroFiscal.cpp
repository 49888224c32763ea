/*
 * Shared behaviour of the registry screens built on TFrmMdCadastro: field builders for the data
 * page, actions run when a field loses the focus, reading of typed numbers, and the save and
 * delete flows. A derived screen registers its key fields, hidden columns, exit actions and
 * refusal texts, and the overrides here consult that stored state later. The database writes come
 * in as callbacks, so outcome, messages and relisting are decided in one place. An empty optional,
 * an invalid QVariant or false tells the caller that the operation did not go through.
 */
#include "fiscal/registros/CadastroFiscal.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

TFrmCdFiscal::TFrmCdFiscal(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    // The family prints nothing.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->hide();
    // The lambda reads m_ocultas each time it is called, so a derived constructor that calls
    // escondeColunas after this one has run still has its columns hidden.
    OcultaColunasListadas(ADOQryConsulta, DBGrid1, [this] { return m_ocultas; });
}

QSize TFrmCdFiscal::sizeHint() const
{
    ensurePolished();
    // The pages' scroll area does not pass their growth on to the screen's layout: measure again.
    SbxPaginas->updateGeometry();
    return TFrmMdCadastro::sizeHint();
}

QLineEdit* TFrmCdFiscal::campoDados(const char* nome, int tamanho, const QString& dica)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    // A size of 0 sets neither limit nor width; campoNumero passes 0 and leaves the length to the
    // column binding. The width stops at 60 characters: a field of 200 accepts 200 but asks for
    // the room of 60.
    if (tamanho > 0) {
        e->setMaxLength(tamanho);
        e->setMinimumWidth(largura(e, std::min(tamanho, 60)));
    }
    e->setToolTip(dica);
    return e;
}

QLineEdit* TFrmCdFiscal::campoNumero(const char* nome, const QString& tabela, const QString& coluna, int casas, const QString& dica)
{
    QLineEdit* e = campoDados(nome, 0, dica);
    e->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(e, TipoNumero::Taxa, tabela, coluna, casas);
    return e;
}

QLabel* TFrmCdFiscal::rotuloDados(const char* nome, const QString& texto, QWidget* campo)
{
    return RotuloCampo(TBSheetMdCadastroDados, nome, texto, campo);
}

int TFrmCdFiscal::largura(const QWidget* w, int caracteres) { return LarguraCaracteres(w, caracteres); }

void TFrmCdFiscal::escondeColunas(const QStringList& colunas) { m_ocultas = colunas; }

void TFrmCdFiscal::aoSair(QWidget* campo, std::function<void()> acao)
{
    // Calling this twice for one field keeps both actions, run in the order registered; Qt keeps a
    // filter installed once however often it is added.
    m_saidas.append({campo, std::move(acao)});
    campo->installEventFilter(this);
}

bool TFrmCdFiscal::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // A message box or a menu taking the focus is no exit.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            // An action must not call aoSair itself: appending to m_saidas during this loop would
            // invalidate the iteration.
            for (const auto& [campo, acao] : m_saidas)
                if (campo == alvo)
                    zv::protege(this, [&] { acao(); });
        }
    }
    // The event goes on to the base whatever the actions did, so an exit check never swallows the
    // focus change.
    return TFrmMdCadastro::eventFilter(alvo, e);
}

std::optional<zv::Currency> TFrmCdFiscal::numeroDoCampo(QLineEdit* campo, bool vazioZero)
{
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty() && vazioZero)
        return zv::Currency();
    try {
        // An empty text that may not count as zero is thrown into the catch below, so it gets the
        // same warning and the same return of the focus as a malformed number.
        if (texto.isEmpty())
            throw zv::Erro(zv::mensagemNumeroInvalido(texto, NomeCampo(campo), RegraDoCampo(campo)));
        return valorDoCampo(campo);
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
    }
    // Reached only after a refusal, since an accepted number has already returned. The focus is
    // set after the message, because the box takes it while open.
    campo->selectAll();
    campo->setFocus();
    return std::nullopt;
}

std::optional<zv::Currency> TFrmCdFiscal::numeroLido(const QLineEdit* campo)
{
    if (campo->text().trimmed().isEmpty())
        return std::nullopt;
    try {
        return valorDoCampo(campo);
    } catch (const zv::Erro&) {
        return std::nullopt;
    }
}

// Unreadable text becomes zero without a word, so call this only once numeroDoCampo has accepted
// the field.
double TFrmCdFiscal::numeroGravado(const QLineEdit* campo) { return numeroLido(campo).value_or(zv::Currency()).paraDouble(); }

void TFrmCdFiscal::pintaCampoCalculado(QWidget* campo) const
{
    QPalette p = campo->palette();
    // Base colours the inside of an edit and Window the background of plain widgets such as
    // labels, so both are set.
    p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    campo->setPalette(p);
}

bool TFrmCdFiscal::conexaoPerdida() { return TADOMinhasConnections::TrataConexaoPerdida(); }

namespace R = zv::fiscal::registros;

bool TFrmCdFiscal::gravaRegistro(bool inclusao, const std::function<bool()>& grava, const TextosGravacao& textos)
{
    bool gravou = false;
    try {
        gravou = grava();
    } catch (const std::exception& e) {
        // Tested before the rest: an exception handled here returns with no cancel, failure text
        // or relisting from this method.
        if (trataCopiaVencida(e))
            return false;
        // Logged before the connection test, so an insert that failed because the connection
        // dropped is logged too.
        if (inclusao && !textos.origemErro.isEmpty())
            RegistraErro(textos.origemErro, zv::detalheDe(e));
        if (conexaoPerdida())
            return false;
    }
    // Both a callback that answered false and an exception not settled above arrive here, and the
    // user gets the same text for either.
    if (!gravou) {
        BtnMdCancelarClick();
        if (inclusao)
            zv::mensagens().avisa(textos.inclusaoFalhou);
        else
            zv::mensagens().informa(textos.alteracaoFalhou);
        AtualizaConsulta();
        return false;
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return true;
}

bool TFrmCdFiscal::gravaRegistro(bool inclusao, const std::function<void()>& inclui, const std::function<bool()>& altera,
                                 const TextosGravacao& textos)
{
    // Adapts the two callbacks to the single one: an insert that returns without throwing counts
    // as written, while a change answers for itself.
    return gravaRegistro(
        inclusao,
        [&] {
            if (!inclusao)
                return altera();
            inclui();
            return true;
        },
        textos);
}

QVariant TFrmCdFiscal::gravaNumerado(bool inclusao, qint64 id, QLineEdit* campoId, const std::function<qint64()>& inclui,
                                     const std::function<bool(qint64)>& altera, const TextosGravacao& textos)
{
    const bool gravou = gravaRegistro(
        inclusao,
        [&] {
            // `id` is captured by reference, so the new identity is also what the method returns:
            // if inclui answers 57, the field shows 57 and the result is QVariant(57). A change
            // that answers false leaves the field untouched.
            if (inclusao)
                id = inclui();
            else if (!altera(id))
                return false;
            campoId->setText(QString::number(id));
            return true;
        },
        textos);
    return gravou ? QVariant(id) : QVariant();
}

std::optional<R::Exclusao> TFrmCdFiscal::confirmaExclusao(const QString& pergunta, const std::function<R::Exclusao()>& exclui)
{
    if (!zv::mensagens().perguntaPadrao(pergunta, zv::Mensagens::Botao::Nao))
        return std::nullopt;
    try {
        return exclui();
    } catch (const std::exception&) {
        if (conexaoPerdida())
            return std::nullopt;
    }
    // A failure other than a lost connection is reported as NaoEncontrado, which informaExclusao
    // shows with the naoExcluido text.
    return R::Exclusao::NaoEncontrado;
}

void TFrmCdFiscal::informaExclusao(R::Exclusao fim, const TextosExclusao& textos)
{
    if (fim == R::Exclusao::Excluido) {
        zv::mensagens().informa(textos.excluido);
        return;
    }
    const AvisoExclusao& aviso = fim == R::Exclusao::EmUso ? textos.emUso : textos.naoExcluido;
    if (aviso.alerta)
        zv::mensagens().avisa(aviso.texto);
    else
        zv::mensagens().informa(aviso.texto);
}

bool TFrmCdFiscal::excluiRegistro(const TextosExclusao& textos, const std::function<R::Exclusao()>& exclui, QWidget* foco)
{
    // An empty result ends here with list and focus as they were. Every real outcome, a refusal
    // included, relists.
    const auto fim = confirmaExclusao(textos.pergunta, exclui);
    if (!fim)
        return false;
    informaExclusao(*fim, textos);
    AtualizaConsulta();
    if (foco)
        foco->setFocus();
    return *fim == R::Exclusao::Excluido;
}

void TFrmCdFiscal::recusaExclusaoEmUso(const QString& tag, std::function<bool()> emUso, const QString& motivo)
{
    m_tagEmUso = tag;
    m_emUso = std::move(emUso);
    m_motivoEmUso = motivo;
}

void TFrmCdFiscal::recusaExclusao(const QString& motivo) { m_semExclusao = motivo; }

void TFrmCdFiscal::BtnMdExcluirClick()
{
    QString motivo = m_semExclusao;
    // A fixed refusal wins over the in-use test. That test, which may be costly, runs last, only
    // with a current row and the right granted; a user without the right goes on to the base
    // method.
    if (motivo.isEmpty() && m_emUso && temRegistroAtual()
        && VerificaPermissao(m_tagEmUso, QStringLiteral("E"), false) == QLatin1String("S") && m_emUso())
        motivo = m_motivoEmUso;
    if (!motivo.isEmpty()) {
        BtnMdImprimir->setEnabled(false);
        zv::mensagens().informa(motivo);
        return;
    }
    TFrmMdCadastro::BtnMdExcluirClick();
}

bool TFrmCdFiscal::recusaCampo(QLineEdit* campo, const QString& mensagem, bool alerta)
{
    if (alerta)
        zv::mensagens().avisa(mensagem);
    else
        zv::mensagens().informa(mensagem);
    campo->selectAll();
    campo->setFocus();
    return false;
}

void TFrmCdFiscal::defineChave(QList<QWidget*> chave, QWidget* focoInclusao, QWidget* focoAlteracao)
{
    // With a non-empty key both focus widgets must be given, since HabilitaCampos calls setFocus
    // on one of them without a null test.
    m_chave = std::move(chave);
    m_focoInclusao = focoInclusao;
    m_focoAlteracao = focoAlteracao;
}

void TFrmCdFiscal::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    if (m_chave.isEmpty())
        return;
    // Status must already be Novo when an insert unlocks the page, otherwise the key stays locked
    // and the focus goes to the change's field.
    const bool inclusao = habilita && Status == Novo;
    for (QWidget* w : m_chave) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            travaTexto(e, !inclusao);
        } else {
            w->setEnabled(inclusao);
        }
    }
    if (habilita)
        (inclusao ? m_focoInclusao : m_focoAlteracao)->setFocus();
}

QLabel* TFrmCdFiscal::contaListados()
{
    auto* l = new QLabel(TBSheetMdCadastroConsulta);
    l->setObjectName(QStringLiteral("LblListados"));
    TBSheetMdCadastroConsulta->layout()->addWidget(l);
    // The label is the connection's context, so the connection ends with it. Its text stays empty
    // until the first model reset.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, l,
            [this, l] { l->setText(QStringLiteral("Listados--> ") + QString::number(ADOQryConsulta->rowCount())); });
    return l;
}

void TFrmCdFiscal::listaAoCriar(bool naLista)
{
    m_listaAoCriar = true;
    m_listaNaPagina = naLista;
}

void TFrmCdFiscal::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    // The flags are read only here, so a screen has to call listaAoCriar before FormCreate runs.
    if (!m_listaAoCriar)
        return;
    if (m_listaNaPagina)
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
}

bool TFrmCdFiscal::voltaParaLista()
{
    // Coming back to a record being typed keeps it.
    if (editando())
        return false;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    return true;
}

#include "moc_CadastroFiscal.cpp"
