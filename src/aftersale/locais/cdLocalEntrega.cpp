/*
 * Lists the delivery places and edits them on the data page of the shared registry form. The
 * current row fills both the boxes and the snapshot m_carregado; saving a change hands the boxes
 * and the snapshot to the write functions, which hold the transactions and the event log.
 * CarregaCampos must therefore have run for the row before a change is saved. A new place sends
 * only its description and takes its final code from the insert.
 */
#include "aftersale/locais/cdLocalEntrega.h"

#include "aftersale/locais/GravacaoLocalEntrega.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

TFrmcdLocalEntrega::TFrmcdLocalEntrega(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmcdLocalEntrega"));
    setWindowTitle(QStringLiteral("Local de entrega de produtos"));
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    PnlMdConsulta->hide();

    QWidget* d = TBSheetMdCadastroDados;
    auto* grade = new QGridLayout(d);
    edtCodigo = new QLineEdit(d);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setToolTip(QStringLiteral("Código do local de entrega. (automático)"));
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
    edtCodigo->setMaximumWidth(90);
    fixaCampo(edtCodigo);
    edtDescricao = new QLineEdit(d);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setToolTip(QStringLiteral("Descrição do local de entrega."));
    limitaAColuna(edtDescricao, QStringLiteral("LocalEntrega"), QStringLiteral("descricao"));
    edtDescricao->setMinimumWidth(320);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), d);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->setToolTip(QStringLiteral("Define se está ativo ou não."));
    grade->addWidget(new QLabel(QStringLiteral("Código"), d), 0, 0);
    grade->addWidget(edtCodigo, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Descrição"), d), 0, 1);
    grade->addWidget(edtDescricao, 1, 1);
    grade->addWidget(chkAtivo, 1, 2);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(2, 1);

    defineCampoChave(QStringLiteral("Codigo"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Ativo")});
    // The boxes must exist by now: HabilitaCampos uses edtDescricao and chkAtivo, which have no
    // value until created above.
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    // Done last, so the buttons start disabled whatever the calls above did to them.
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdImprimir, BtnMdNovo, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

// Both filter arguments are ignored and every place is listed, inactive ones included; the search
// panel is hidden to match.
void TFrmcdLocalEntrega::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
    // The aliases are a contract: defineCampoChave and CarregaCampos look the columns up by these
    // names, and the titles follow their order. The id settles the order of equal descriptions.
    consulta.prepara(QStringLiteral("SELECT id AS Codigo, descricao AS Descricao, dsAtivo AS Ativo FROM LocalEntrega "
                                    "ORDER BY zv_ordem(descricao), id"));
}

void TFrmcdLocalEntrega::CarregaCampos()
{
    edtCodigo->setText(valorAtual(QStringLiteral("Codigo")).toString());
    edtDescricao->setText(valorAtual(QStringLiteral("Descricao")).toString());
    // Only "S" ticks the box; a null or any other value shows the place as inactive.
    chkAtivo->setChecked(valorAtual(QStringLiteral("Ativo")).toString() == QLatin1String("S"));
    // Taken from the row and not from the boxes, so it stays as listed while the user types.
    m_carregado = {valorAtual(QStringLiteral("Codigo")).toInt(), valorAtual(QStringLiteral("Descricao")).toString(),
                   valorAtual(QStringLiteral("Ativo")).toString() == QLatin1String("S")};
}

void TFrmcdLocalEntrega::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    edtDescricao->setReadOnly(!habilita);
    chkAtivo->setEnabled(habilita);
}

void TFrmcdLocalEntrega::NovoRegistro()
{
    // This code is provisional: if 8 is shown and the insert returns 9, Salva puts 9 in the box.
    edtCodigo->setText(QString::number(TDAOLocalEntrega::proximoCodigo(db())));
    // A new place is always active.
    chkAtivo->setChecked(true);
    // Locked because incluiLocalEntrega receives no active flag: an unticked box would be lost on
    // saving.
    chkAtivo->setEnabled(false);
    edtDescricao->setFocus();
}

QVariant TFrmcdLocalEntrega::Salva()
{
    if (Status == Novo) {
        const int id = zv::posvenda::incluiLocalEntrega(db(), edtDescricao->text(), EstadoLogin().codigoUsuario());
        edtCodigo->setText(QString::number(id));
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return id;
    }
    // m_carregado holds the values before the edit and this one the values after; their difference
    // is what gets written.
    const TLocalEntrega local{edtCodigo->text().toInt(), edtDescricao->text(), chkAtivo->isChecked()};
    zv::posvenda::alteraLocalEntrega(db(), m_carregado, local, EstadoLogin().codigoUsuario());
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return local.id;
}

bool TFrmcdLocalEntrega::Exclui()
{
    // An empty code box converts to 0, so with no place shown this returns before asking anything.
    const int id = edtCodigo->text().toInt();
    if (id <= 0 || !zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste local de entrega?")))
        return false;
    try {
        // The id alone selects the row to delete; the description serves to name the place if it
        // is already gone.
        zv::posvenda::excluiLocalEntrega(db(), {id, edtDescricao->text(), chkAtivo->isChecked()}, EstadoLogin().codigoUsuario());
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    }
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    zv::mensagens().informa(QStringLiteral("Local de entrega excluído com sucesso!"));
    return true;
}

// Picks the message by the operation that failed and leaves the exception's own text out. The
// deletion flag is tested first, as Status only tells an insertion from a change.
void TFrmcdLocalEntrega::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao)
        zv::mensagens().avisa(QStringLiteral("Você não pode excluir este local de entrega de produtos!"));
    else if (Status == Novo)
        zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada!"));
    else
        zv::mensagens().informa(QStringLiteral("Não foi possivel alterar estes dados!"));
}

void TFrmcdLocalEntrega::BtnMdImprimirClick()
{
    zv::mensagens().informa(QStringLiteral("Rotina não disponível."));
}

#include "moc_cdLocalEntrega.cpp"
