/*
 * Keeps the competitor registry on top of the shared parameter form: a list page filtered by code
 * or name, and a data page with code, name and phone. The current list row fills the boxes, and
 * m_carregado keeps what they then held; saving a change hands the DAO that copy together with a
 * new one read from the boxes. Each insert, change or deletion runs in a transaction that is
 * confirmed after its event has been recorded. The constructor sets up filters, key and titles
 * before FormCreate runs the first query.
 */
#include "people/parametros/CdConcorrencia.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "domain/pessoas/DAOConcorrente.h"
#include "frame/data/DModulo.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using zv::db::Consulta;

TFrmCdConcorrencia::TFrmCdConcorrencia(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdConcorrencia"));
    setWindowTitle(QStringLiteral("Cadastro dos Concorrentes"));

    EdtCdConcorrente = campoDados("EdtCdConcorrente", 10, QString());
    fixaCampo(EdtCdConcorrente);
    EdtCdConcorrente->setFixedWidth(largura(EdtCdConcorrente, 8));
    // The column takes 30 characters, the screen 20.
    EdtConcorrente = campoDados("EdtConcorrente", 0, QString());
    limitaAColuna(EdtConcorrente, QStringLiteral("Concorrente"), QStringLiteral("nmConcorrente"), 20);
    EdtConcorrente->setMinimumWidth(largura(EdtConcorrente, 20));
    MarcaObrigatorio(EdtConcorrente);
    EdtTelefone = campoDados("EdtTelefone", 0, QString());
    limitaAColuna(EdtTelefone, QStringLiteral("Concorrente"), QStringLiteral("dsTelefone"));
    EdtTelefone->setMinimumWidth(largura(EdtTelefone, 16));

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCdConcorrente", QStringLiteral("Código"), EdtCdConcorrente), 0, 0);
    g->addWidget(rotuloDados("LblConcorrente", QStringLiteral("Nome "), EdtConcorrente), 0, 1);
    g->addWidget(rotuloDados("LblTelefone", QStringLiteral("Telefone"), EdtTelefone), 0, 2);
    g->addWidget(EdtCdConcorrente, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtConcorrente, 1, 1, Qt::AlignLeft);
    g->addWidget(EdtTelefone, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    setTabOrder(EdtConcorrente, EdtTelefone);

    // Trims the name when editing ends, so " Loja A " becomes "Loja A". The comparison avoids
    // rewriting a text that is already trimmed.
    connect(EdtConcorrente, &QLineEdit::editingFinished, this, [this] {
        const QString limpo = EdtConcorrente->text().trimmed();
        if (limpo != EdtConcorrente->text())
            EdtConcorrente->setText(limpo);
    });

    // No filter chosen at first: the list has no clause.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Concorrente")});
    CmbConsulta->setCurrentIndex(-1);
    // The key must be a column of the SELECT in MontaConsulta, and the titles follow the order of
    // its columns.
    defineCampoChave(QStringLiteral("cdConcorrente"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Telefone")});
    definePermissao(QStringLiteral("119"));
    HabilitaCampos(false);
}

void TFrmCdConcorrencia::FormCreate()
{
    TFrmCdParametro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    TrataBotoesPadrao(this, Padrao);
    AtualizaConsulta();
}

// campoFiltro follows the order of the items in CmbConsulta: 0 all, 1 code, 2 name. Another value,
// such as -1 for no choice, lists everything by name, as 0 does.
void TFrmCdConcorrencia::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT cdConcorrente, nmConcorrente, dsTelefone FROM Concorrente");
    switch (campoFiltro) {
    case 0:
        sql += QStringLiteral(" ORDER BY zv_ordem(nmConcorrente), cdConcorrente");
        break;
    case 1:
        // The code is cast to text because LIKE compares characters: a pattern "1%" finds 1, 10
        // and 15 but not 21. The order still uses the number, so 2 comes before 10.
        sql += QStringLiteral(" WHERE CAST(cdConcorrente AS VARCHAR(10)) LIKE :texto ORDER BY cdConcorrente");
        break;
    case 2:
        sql += QStringLiteral(" WHERE %1 ORDER BY zv_ordem(nmConcorrente), cdConcorrente")
                   .arg(zv::cadastros::filtroLista(QStringLiteral("nmConcorrente")));
        break;
    default:
        sql += QStringLiteral(" ORDER BY zv_ordem(nmConcorrente), cdConcorrente");
        break;
    }
    consulta.prepara(sql);
    // The parameter is bound just for the two branches whose SQL contains :texto.
    if (campoFiltro == 1 || campoFiltro == 2)
        consulta.param(QStringLiteral("texto"), zv::cadastros::textoFiltro(texto));
}

void TFrmCdConcorrencia::CarregaCampos()
{
    EdtCdConcorrente->setText(texto(valorAtual(QStringLiteral("cdConcorrente"))));
    EdtConcorrente->setText(texto(valorAtual(QStringLiteral("nmConcorrente"))));
    EdtTelefone->setText(texto(valorAtual(QStringLiteral("dsTelefone"))));
    // The copy is read back from the boxes, not from the row, so that a box nobody touches
    // compares equal on saving even if it altered the text it was given. The code is added apart
    // because concorrenteDaTela() leaves it out.
    m_carregado = concorrenteDaTela();
    m_carregado.cdConcorrente = valorAtual(QStringLiteral("cdConcorrente")).toLongLong();
}

// Fills name and phone alone; the callers add the code and the date where they need them.
TConcorrente TFrmCdConcorrencia::concorrenteDaTela() const
{
    TConcorrente c;
    c.nmConcorrente = EdtConcorrente->text();
    c.dsTelefone = EdtTelefone->text();
    return c;
}

// Browsing disables name and phone; editing enables them.
void TFrmCdConcorrencia::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    EdtConcorrente->setEnabled(habilita);
    EdtTelefone->setEnabled(habilita);
}

void TFrmCdConcorrencia::NovoRegistro()
{
    // Only a proposal: the database gives the code when the row is inserted.
    EdtCdConcorrente->setText(QString::number(TDAOConcorrente::proximoCodigo(db())));
    EdtConcorrente->setFocus();
}

bool TFrmCdConcorrencia::ValidaCampos()
{
    // Trimming comes before the base check, so a name made of blanks reaches it as an empty text.
    // It also covers a save made while the box still has the focus, before editingFinished has
    // trimmed it.
    EdtConcorrente->setText(EdtConcorrente->text().trimmed());
    return TFrmCdParametro::ValidaCampos();
}

// Inserts or changes according to Status and returns the key of the row. An empty QVariant tells
// the caller that nothing was saved.
QVariant TFrmCdConcorrencia::Salva()
{
    // The mode is read once at the start, because the failure path cancels the edit before it
    // chooses between the two messages.
    const bool inclusao = Status == Novo;
    // The row keeps the workstation's moment of its last insert or change.
    const QDateTime agora = zv::db::Relogio::agoraEstacao();
    qint64 chave = 0;
    TConcorrente dados = concorrenteDaTela();
    dados.dtCadastro = agora;
    try {
        zv::db::Transacao t(db());
        if (inclusao) {
            // The code shown and logged is the one the database gave the row.
            chave = TDAOConcorrente::Insere(t, dados);
            EdtCdConcorrente->setText(QString::number(chave));
            GravaEvento(QStringLiteral("Cadastro de Concorrente"), QString::number(chave), QString());
        } else {
            // In a change the key comes from the list row, not from the code box.
            chave = valorAtual(QStringLiteral("cdConcorrente")).toLongLong();
            dados.cdConcorrente = chave;
            // Only a name or phone changed is written, refused when another station changed or deleted it.
            TDAOConcorrente::Altera(t, m_carregado, dados,
                                    QStringLiteral("o concorrente %1 - %2").arg(chave).arg(m_carregado.nmConcorrente.trimmed()));
            GravaEvento(QStringLiteral("Alteração de Concorrente"), QString::number(chave), QString());
        }
        // Reached after both the row and its event were written; an exception in either one skips
        // the confirmation.
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // This handler stands before the general one so that a stale copy goes up to the caller
        // without the edit being cancelled here and without the generic message.
        throw;
    } catch (const std::exception&) {
        // When the lost connection has been dealt with there, the method leaves at once: no
        // cancel, no second message and no new query.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        BtnMdCancelarClick();
        if (inclusao)
            zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada"));
        else
            zv::mensagens().informa(QStringLiteral("Não foi possivel Alterar, tente novamente!"));
        AtualizaConsulta();
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return chave;
}

// Has three outcomes after the question: deleted, already gone, or refused by an exception. Only
// the first returns true, and the messages wait until the transaction has ended.
bool TFrmCdConcorrencia::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Concorrente?"), zv::Mensagens::Botao::Nao))
        return false;
    const QVariant chave = valorAtual(QStringLiteral("cdConcorrente"));
    bool excluido = false, jaExcluido = false;
    try {
        zv::db::Transacao t(db());
        if (TDAOConcorrente::Exclui(t, chave.toLongLong())) {
            GravaEvento(QStringLiteral("Exclusaão de Concorrente"), chave.toString(), QStringLiteral("7"));
            t.confirma();
            excluido = true;
        } else {
            // The DAO found no row to delete, so no event is recorded and the transaction is not
            // confirmed.
            jaExcluido = true;
        }
    } catch (const std::exception&) {
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return false;
    }
    if (jaExcluido) {
        // The name can still be read because the list has not been queried again since the
        // deletion was tried.
        avisaJaExcluido(QStringLiteral("o concorrente %1 - %2").arg(chave.toString(), texto(valorAtual(QStringLiteral("nmConcorrente"))).trimmed()));
        return false;
    }
    if (excluido)
        zv::mensagens().informa(QStringLiteral("Concorrente excluído com sucesso!"));
    else
        zv::mensagens().avisa(QStringLiteral("Você não  pode excluir este Concorrente!"));
    // The list is read again after a refusal as well as after a deletion, and then goes back to
    // its first record.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return excluido;
}

void TFrmCdConcorrencia::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("119"), QStringLiteral("I")) == QLatin1String("N"))
        BtnMdCancelarClick();
}

#include "moc_CdConcorrencia.cpp"
