/*
 * Runs a list and a data page over one table whose name, columns, captions, messages and event
 * texts all come from the definition. MontaConsulta builds the list, CarregaCampos copies its
 * current row into the boxes and remembers the description, and Salva writes a change against that
 * remembered text. Changes and deletes take the code from the current list row through valorAtual,
 * so the list must stay on the shown record until they finish. Exclui leaves the closing message
 * to fimExclusao, which a derived screen can replace.
 */
#include "people/parametros/CadastroCodigoDescricao.h"
#include "frame/forms/CampoColuna.h"
#include "people/parametros/CamposParametros.h"

#include "frame/forms/CampoFixo.h"
#include "domain/pessoas/DAOCodigoDescricao.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using zv::db::Consulta;

TFrmCdCodigoDescricao::TFrmCdCodigoDescricao(const DefinicaoCodigoDescricao& definicao, QWidget* parent)
    : TFrmCdParametro(parent)
    , m_def(definicao)
{
    // Without a name in the definition the object name is left alone here.
    if (m_def.objeto)
        setObjectName(QString::fromLatin1(m_def.objeto));
    setWindowTitle(m_def.titulo);

    EdtCodgrup = campoDados(m_def.campoCodigo, 10, m_def.dicaCodigo);
    fixaCampo(EdtCodgrup);
    EdtCodgrup->setFixedWidth(largura(EdtCodgrup, 8));
    if (m_def.codigoObrigatorio)
        MarcaObrigatorio(EdtCodgrup);
    EdtGrupo = campoDados(m_def.campoDescricao, 0, m_def.dicaDescricao);
    limitaAColuna(EdtGrupo, QString::fromLatin1(m_def.tabela), QString::fromLatin1(m_def.colunaDescricao), m_def.tamanho);
    EdtGrupo->setMinimumWidth(largura(EdtGrupo, m_def.tamanho));
    MarcaObrigatorio(EdtGrupo);
    if (m_def.maiusculas)
        zv::cadastros::maiusculas(EdtGrupo);

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código"), EdtCodgrup), 0, 0);
    g->addWidget(rotuloDados(m_def.rotuloDescricao, m_def.rotulo, EdtGrupo), 0, 1);
    g->addWidget(EdtCodgrup, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtGrupo, 1, 1, Qt::AlignLeft);
    // The empty third column and third row take the spare space, which keeps the boxes in the top
    // left corner.
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);

    // The description is kept without blanks around it.
    connect(EdtGrupo, &QLineEdit::editingFinished, this, [this] {
        const QString limpo = EdtGrupo->text().trimmed();
        if (limpo != EdtGrupo->text())
            EdtGrupo->setText(limpo);
    });

    // The order matters: MontaConsulta switches on these positions, 0 for the whole list, 1 for
    // the code and 2 for the description.
    CmbConsulta->addItems({QStringLiteral("Todos"), m_def.itemCodigo, m_def.itemFiltro});
    CmbConsulta->setCurrentIndex(0);
    defineCampoChave(QString::fromLatin1(m_def.colunaCodigo));
    defineTitulos({QStringLiteral("Código"), m_def.tituloColuna});
    definePermissao(m_def.tag);
    // During construction a virtual call reaches this class's version, not an override further
    // down. TFrmCdCargoSetor's override uses EdtNome, which is not set until this constructor has
    // returned.
    HabilitaCampos(false);
}

void TFrmCdCodigoDescricao::FormCreate()
{
    // The base set-up comes first; the list is read only after it.
    TFrmCdParametro::FormCreate();
    AtualizaConsulta();
}

void TFrmCdCodigoDescricao::FormActivate()
{
    voltaALista(QStringLiteral(" "));
}

void TFrmCdCodigoDescricao::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    const QString descricao = QString::fromLatin1(m_def.colunaDescricao);
    // Table and column names cannot be bound as parameters, so they go into the text from the
    // definition. What the user typed is only ever bound, at the end.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ").arg(codigo, descricao, QString::fromLatin1(m_def.tabela));
    bool filtra = true;
    switch (campoFiltro) {
    case 1:
        // Codes match from their first digit: "1" lists 1, 10, 11... (by description, namesakes
        // by code, where the registry lists so).
        sql += QStringLiteral("WHERE CAST(%1 AS VARCHAR(10)) LIKE :texto ORDER BY %2")
                   .arg(codigo, m_def.ordemPelaDescricao ? QStringLiteral("zv_ordem(%1), %2").arg(descricao, codigo) : codigo);
        break;
    case 2:
        // filtroLista is called with its default parameter name, "texto", which must stay the name
        // bound below. The three arguments are replaced in one pass, so a "%" inside the condition
        // is not taken for a placeholder.
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(%2), %3").arg(zv::cadastros::filtroLista(descricao), descricao, codigo);
        break;
    default:
        sql += QStringLiteral("ORDER BY zv_ordem(%1), %2").arg(descricao, codigo);
        // This query has no :texto, so the binding below must be skipped.
        filtra = false;
        break;
    }
    consulta.prepara(sql);
    if (filtra)
        consulta.param(QStringLiteral("texto"), zv::cadastros::textoFiltro(texto, m_def.corteFiltro));
}

void TFrmCdCodigoDescricao::CarregaCampos()
{
    EdtCodgrup->setText(texto(valorAtual(QString::fromLatin1(m_def.colunaCodigo))));
    // Kept exactly as read, untrimmed, because Salva passes it to altera as the old value.
    m_descricaoCarregada = texto(valorAtual(QString::fromLatin1(m_def.colunaDescricao)));
    EdtGrupo->setText(m_descricaoCarregada);
    // Once a row is shown the code is only shown.
    if (m_def.travaCodigo)
        EdtCodgrup->setEnabled(false);
}

void TFrmCdCodigoDescricao::NovoRegistro()
{
    // A proposal: the code is taken again when the row is saved.
    EdtCodgrup->setText(QString::number(TDAOCodigoDescricao::proximoCodigo(db(), QString::fromLatin1(m_def.tabela))));
    EdtGrupo->setFocus();
}

bool TFrmCdCodigoDescricao::ValidaCampos()
{
    // Leaving the box trims it; saving without leaving it too.
    EdtGrupo->setText(EdtGrupo->text().trimmed());
    // The base check runs after the trim, so a description made only of blanks reaches it as an
    // empty box.
    return TFrmCdParametro::ValidaCampos();
}

// Answers the code of the saved row, or an empty QVariant when the save failed and the user has
// already been told or the connection was lost.
QVariant TFrmCdCodigoDescricao::Salva()
{
    // Read once at the start, because the messages chosen after BtnMdCancelarClick must still go
    // by what was being saved.
    const bool inclusao = Status == Novo;
    const QString tabela = QString::fromLatin1(m_def.tabela);
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    qint64 chave = 0;
    try {
        // The row and its event row are written together or not at all.
        zv::db::Transacao t(db());
        if (inclusao) {
            chave = TDAOCodigoDescricao::inclui(db(), tabela, EdtGrupo->text());
            // Replaces NovoRegistro's proposal with the code really used: a box showing 8 may
            // change to 9 when another station took 8 in the meantime.
            EdtCodgrup->setText(QString::number(chave));
        } else {
            // Taken from the list row, not from the text in the code box.
            chave = valorAtual(codigo).toLongLong();
            // Only a description changed is written, refused when another station changed or deleted it.
            TDAOCodigoDescricao::altera(db(), tabela, chave, m_descricaoCarregada, EdtGrupo->text(), nomeRegistro());
        }
        const QString evento = inclusao ? m_def.eventoInclusao : m_def.eventoAlteracao;
        // A definition without this event text writes no event row. The event is written before
        // confirma so that it shares the row's fate.
        if (!evento.isEmpty())
            GravaEvento(evento, QString::number(chave), m_def.opcaoEvento);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Passed on without a message or a cancel; the caller deals with the stale copy.
        throw;
    } catch (const std::exception& e) {
        if (inclusao && m_def.registraErroInclusao)
            RegistraErro(QString::fromLatin1(m_def.classe) + QStringLiteral(".BtnMdSalvarClick"), zv::detalheDe(e));
        // With the connection lost, neither the cancel nor the new listing is tried, and no
        // further message is shown here.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        // Back to browsing the current row.
        BtnMdCancelarClick();
        if (inclusao)
            zv::mensagens().avisa(m_def.falhaInclusao);
        else
            zv::mensagens().mostra(m_def.tipoFalhaAlteracao, m_def.falhaAlteracao);
        AtualizaConsulta();
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return chave;
}

bool TFrmCdCodigoDescricao::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(m_def.perguntaExclusao, zv::Mensagens::Botao::Nao))
        return false;
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    // Read before the delete, while the list still stands on the record.
    const QVariant chave = valorAtual(codigo);
    using Fim = FimExclusao;
    // Starts as a failure, so that only a confirmed delete can report success.
    Fim fim = Fim::Falhou;
    bool jaExcluido = false;
    try {
        // The use check (the schema's reference list) and the delete see the same rows.
        zv::db::Transacao t(db());
        if (!TDAOCodigoDescricao::exclui(db(), QString::fromLatin1(m_def.tabela), chave)) {
            // A false result means the row was no longer there. The transaction then ends without
            // confirma, and no event is written.
            jaExcluido = true;
        } else {
            if (!m_def.eventoExclusao.isEmpty())
                GravaEvento(m_def.eventoExclusao, chave.toString(), m_def.opcaoEvento);
            t.confirma();
            // Set after confirma, so a commit that throws is still reported as a failure.
            fim = Fim::Excluido;
        }
    } catch (const zv::db::RegistroEmUso&) {
        // A registry with words of its own for a code in use says them; the others their failure's.
        fim = m_def.emUso.isEmpty() ? Fim::Falhou : Fim::EmUso;
    } catch (const std::exception&) {
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return false;
        fim = Fim::Falhou;
    }
    // Handled after the try block, so the transaction is over before the message appears and the
    // list is read again.
    if (jaExcluido) {
        avisaJaExcluido(nomeRegistro());
        return false;
    }
    return fimExclusao(fim);
}

// Reads the list row and not the boxes, so a refusal names the record as it was listed even when
// the description has since been retyped.
QString TFrmCdCodigoDescricao::nomeRegistro() const
{
    return QStringLiteral("%1 %2 - %3")
        .arg(m_def.registro, texto(valorAtual(QString::fromLatin1(m_def.colunaCodigo))),
             texto(valorAtual(QString::fromLatin1(m_def.colunaDescricao))).trimmed());
}

bool TFrmCdCodigoDescricao::fimExclusao(FimExclusao fim)
{
    using Fim = FimExclusao;
    switch (fim) {
    case Fim::EmUso:
        zv::mensagens().informa(m_def.emUso);
        EdtGrupo->setFocus();
        // A code in use leaves the table as it was, so this case returns without reading the list
        // again; the other two go on to AtualizaConsulta.
        return false;
    case Fim::Falhou:
        zv::mensagens().mostra(m_def.tipoFalhaExclusao, m_def.falhaExclusao);
        break;
    case Fim::Excluido:
        zv::mensagens().informa(m_def.excluido);
        break;
    }
    AtualizaConsulta();
    return fim == Fim::Excluido;
}

#include "moc_CadastroCodigoDescricao.cpp"
