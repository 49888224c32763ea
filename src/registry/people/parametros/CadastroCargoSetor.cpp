#include "parametros/CadastroCargoSetor.h"

#include "data/DModulo.h"
#include "data/FuncoesArquivo.h"
#include "util/FiltrosTecla.h"
#include "util/FuncoesTexto.h"
#include "core/Erro.h"
#include "db/Consulta.h"
#include "db/Transacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using zv::db::Consulta;

namespace {

// The tag of both screens, for opening and for New, Change and Delete.
const QString TagCargoSetor = QStringLiteral("102");

// The list filter holds at most 40 characters of the typed text and its "%".
constexpr int CorteFiltro = 40;

} // namespace

TFrmCdCargoSetor::TFrmCdCargoSetor(const DefinicaoCargoSetor& definicao, QWidget* parent)
    : TFrmCdParametro(parent)
    , m_def(definicao)
{
    setObjectName(QString::fromLatin1(m_def.objeto));
    setWindowTitle(m_def.titulo);

    EdtCodigo = campoDados("EdtCodigo", 10, QStringLiteral("Código"));
    EdtCodigo->setProperty("somenteLeitura", true);
    EdtCodigo->setFixedWidth(largura(EdtCodigo, 8));
    EdtNome = campoDados(m_def.campoNome, m_def.tamanho, m_def.dicaNome);
    EdtNome->setMinimumWidth(largura(EdtNome, m_def.tamanho));
    MarcaObrigatorio(EdtNome);

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblNome", m_def.rotulo, EdtNome), 0, 1);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtNome, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);

    // The name is kept without blanks around it.
    connect(EdtNome, &QLineEdit::editingFinished, this, [this] {
        const QString limpo = EdtNome->text().trimmed();
        if (limpo != EdtNome->text())
            EdtNome->setText(limpo);
    });

    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Codigo"), m_def.rotulo});
    CmbConsulta->setCurrentIndex(0);
    defineCampoChave(QString::fromLatin1(m_def.colunaCodigo));
    defineTitulos({QStringLiteral("Código"), m_def.rotulo});
    definePermissao(TagCargoSetor);
    HabilitaCampos(false);
}

void TFrmCdCargoSetor::FormCreate()
{
    TFrmCdParametro::FormCreate();
    AtualizaConsulta();
}

void TFrmCdCargoSetor::FormActivate()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    if (edtConsulta->text() == QLatin1String(" "))
        AtualizaConsulta();
    else
        edtConsulta->setText(QStringLiteral(" "));
    edtConsulta->setFocus();
}

void TFrmCdCargoSetor::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    const QString nome = QString::fromLatin1(m_def.colunaNome);
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ").arg(codigo, nome, QString::fromLatin1(m_def.tabela));
    bool filtra = true;
    switch (campoFiltro) {
    case 1:
        // Codes match from their first digit: "1" lists 1, 10, 11...
        sql += QStringLiteral("WHERE CAST(%1 AS VARCHAR(10)) LIKE :texto ORDER BY %1").arg(codigo);
        break;
    case 2:
        sql += QStringLiteral("WHERE zv_fold(%1) LIKE zv_fold(:texto) ORDER BY %1").arg(nome);
        break;
    default:
        sql += QStringLiteral("ORDER BY %1").arg(nome);
        filtra = false;
        break;
    }
    consulta.prepara(sql);
    if (filtra)
        consulta.param(QStringLiteral("texto"), zv::cadastros::textoFiltro(texto, CorteFiltro));
}

void TFrmCdCargoSetor::CarregaCampos()
{
    EdtCodigo->setText(texto(valorAtual(QString::fromLatin1(m_def.colunaCodigo))));
    EdtNome->setText(texto(valorAtual(QString::fromLatin1(m_def.colunaNome))));
}

void TFrmCdCargoSetor::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // Locked or unlocked, the name box takes the focus on the data page.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

void TFrmCdCargoSetor::NovoRegistro()
{
    // A proposal: the code is taken again when the row is saved.
    const qint64 maior = zv::db::escalar(db(), QStringLiteral("SELECT MAX(%1) FROM %2")
                                                   .arg(QString::fromLatin1(m_def.colunaCodigo), QString::fromLatin1(m_def.tabela)))
                             .toLongLong();
    EdtCodigo->setText(QString::number(maior + 1));
    EdtNome->setFocus();
}

bool TFrmCdCargoSetor::ValidaCampos()
{
    // Leaving the box trims it; saving without leaving it too.
    EdtNome->setText(EdtNome->text().trimmed());
    return TFrmCdParametro::ValidaCampos();
}

QVariant TFrmCdCargoSetor::Salva()
{
    const bool inclusao = Status == Novo;
    const QString tabela = QString::fromLatin1(m_def.tabela);
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    const QString nome = QString::fromLatin1(m_def.colunaNome);
    qint64 chave = 0;
    try {
        // The row and its event row are written together or not at all.
        zv::db::Transacao t(db());
        if (inclusao) {
            chave = zv::db::proximaChave(db(), tabela, codigo);
            EdtCodigo->setText(QString::number(chave));
            zv::db::executa(db(), QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:codigo, :nome)").arg(tabela, codigo, nome),
                            {{"codigo", chave}, {"nome", EdtNome->text()}});
        } else {
            chave = valorAtual(codigo).toLongLong();
            zv::db::executa(db(), QStringLiteral("UPDATE %1 SET %3 = :nome WHERE %2 = :codigo").arg(tabela, codigo, nome),
                            {{"codigo", chave}, {"nome", EdtNome->text()}});
        }
        GravaEvento(inclusao ? m_def.eventoInclusao : m_def.eventoAlteracao, QString::number(chave), m_def.opcaoEvento);
        t.confirma();
    } catch (const std::exception& e) {
        if (inclusao && m_def.registraErroInclusao)
            RegistraErro(QString::fromLatin1(m_def.classe) + QStringLiteral(".BtnMdSalvarClick"), zv::detalheDe(e));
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

bool TFrmCdCargoSetor::Exclui()
{
    if (!zv::mensagens().pergunta(m_def.perguntaExclusao))
        return false;
    const QString codigo = QString::fromLatin1(m_def.colunaCodigo);
    const QVariant chave = valorAtual(codigo);
    bool excluido = false;
    try {
        // The use check and the delete see the same employees.
        zv::db::Transacao t(db());
        const bool emUso = zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE %1 = :codigo").arg(codigo),
                                           {{"codigo", chave}})
                               .toLongLong()
            > 0;
        if (!emUso) {
            zv::db::executa(db(), QStringLiteral("DELETE FROM %1 WHERE %2 = :codigo").arg(QString::fromLatin1(m_def.tabela), codigo),
                            {{"codigo", chave}});
            GravaEvento(m_def.eventoExclusao, chave.toString(), m_def.opcaoEvento);
            t.confirma();
            excluido = true;
        }
    } catch (const std::exception&) {
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return false;
    }
    if (!excluido) {
        zv::mensagens().mostra(m_def.tipoFalhaExclusao, m_def.falhaExclusao);
        return false;
    }
    zv::mensagens().informa(m_def.excluido);
    EdtNome->setFocus();
    return true;
}
