/*
 * Keeps the municipal tax codes of services (table ClServico): a list searched by three fields or
 * shown whole, and a page with the code, the CTM and the description. CarregaCampos copies the
 * current row into the widgets and m_carregada, and Salva passes that copy with the edited row
 * when changing one. Since products refer to a CTM, a code in use is refused for deletion and a
 * duplicate is refused on saving. The row's key is taken from the list's current row, so that row
 * must stay in place between loading and saving.
 */
#include "fiscal/registros/FormCLServicos.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace RV = zv::fiscal::registros;

namespace {

// Shared by the refusal set up in the constructor and the one in Exclui, so the user reads the
// same reason in both.
QString ctmEmUsoTexto()
{
    return QStringLiteral("Existem produtos no cadastro com esta classificação!\nPor isso, você não poderá excluir.");
}

} // namespace

TFrmCLServicos::TFrmCLServicos(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCLServicos"));
    setWindowTitle(QStringLiteral("Código Tributação no Município dos Serviços"));
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("CTM"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(0);
    {
        // The first listing comes with the screen's creation.
        const QSignalBlocker quieto(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    LblListados = contaListados();

    EdtCodigo = campoDados("EdtCodigo", 20, QStringLiteral("Código dado pelo sistema"));
    EdtCodigo->setMinimumWidth(largura(EdtCodigo, 8));
    fixaCampo(EdtCodigo);
    EdtCodigo->setEnabled(false);
    EdtCTM = campoDados("EdtCTM", 15, QStringLiteral("Código de Tributação no Município"));
    limitaAColuna(EdtCTM, QStringLiteral("ClServico"), QStringLiteral("cdClassificacao"));
    AplicaFiltro(EdtCTM, Filtro::SoNumero);
    MmoDescricao = new QPlainTextEdit(TBSheetMdCadastroDados);
    limitaAColuna(MmoDescricao, QStringLiteral("ClServico"), QStringLiteral("dsClassificacao"));
    MmoDescricao->setObjectName(QStringLiteral("MmoDescricao"));
    MmoDescricao->setMinimumHeight(120);
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblCTM", QStringLiteral("CTM"), EdtCTM), 0, 1);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtCTM, 1, 1, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição"), MmoDescricao), 2, 0, 1, 3);
    g->addWidget(MmoDescricao, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(4, 1);

    defineCampoChave(QStringLiteral("cdAtividade"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Classificação"), QStringLiteral("Descrição")});
    definePermissao(QStringLiteral("256"));
    // A code that products carry is not offered for deletion.
    recusaExclusaoEmUso(
        QStringLiteral("256"), [this] { return RV::ctmEmUso(db(), texto(valorAtual(QStringLiteral("cdClassificacao")))); },
        ctmEmUsoTexto());
    listaAoCriar();
    // Called from the constructor body, this runs the override of this class. With false it does
    // not reach the focus step, which is meant for an edit under way.
    HabilitaCampos(false);
}

void TFrmCLServicos::FormActivate() { edtConsulta->setFocus(); }

void TFrmCLServicos::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT cdAtividade, cdClassificacao, dsClassificacao FROM ClServico ");
    // The code (a number: its digits), the classification or its description begins with the text.
    const auto filtro = zv::db::filtroTexto(campoFiltro == 2 ? QStringLiteral("cdClassificacao") : QStringLiteral("dsClassificacao"),
                                            QStringLiteral("texto"), texto, zv::db::Busca::PadraoComecaCom);
    // The filter above is built whatever the field, but only cases 2 and 3 use it. Case 1 writes
    // its own condition, and the default lists everything without a parameter.
    switch (campoFiltro) {
    case 1:
        // The number is compared as text so that it can match by its first digits: "12" finds 12,
        // 120 and 1257 but not 312. The order remains numeric.
        sql += QStringLiteral("WHERE CAST(cdAtividade AS VARCHAR(20)) LIKE :texto ORDER BY cdAtividade");
        break;
    case 2:
        // Rows without a classification come first, and cdAtividade settles ties.
        sql += QStringLiteral("WHERE %1 ORDER BY cdClassificacao NULLS FIRST, cdAtividade").arg(filtro.sql);
        break;
    case 3:
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(dsClassificacao), cdAtividade").arg(filtro.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY cdAtividade");
        break;
    }
    consulta.prepara(sql);
    // Follows the switch above: a new case with a placeholder needs its bind here too. The code
    // search adds the closing "%" itself.
    if (campoFiltro == 1)
        consulta.param(QStringLiteral("texto"), texto + QLatin1Char('%'));
    else if (campoFiltro == 2 || campoFiltro == 3)
        filtro.vincula(consulta);
}

void TFrmCLServicos::CarregaCampos()
{
    EdtCodigo->setText(texto(valorAtual(QStringLiteral("cdAtividade"))));
    EdtCTM->setText(texto(valorAtual(QStringLiteral("cdClassificacao"))));
    MmoDescricao->setPlainText(texto(valorAtual(QStringLiteral("dsClassificacao"))));
    // Read back from the widgets, so it belongs after they are filled; both halves start out
    // equal, as nothing has been edited yet.
    m_carregada.lida = m_carregada.mostrada = linhaDaTela();
}

// The id comes from the code field, so during an insert it is the previewed number and not a saved
// row's key.
RV::LinhaServico TFrmCLServicos::linhaDaTela() const
{
    return {EdtCodigo->text().toLongLong(), EdtCTM->text(), MmoDescricao->toPlainText()};
}

void TFrmCLServicos::LimpaCampos()
{
    TFrmCdFiscal::LimpaCampos();
    MmoDescricao->clear();
}

void TFrmCLServicos::HabilitaCampos(bool habilita)
{
    // The base goes first because a disabled widget cannot take the focus. Status must already be
    // Alterar when this is called; for a new row NovoRegistro places the cursor.
    TFrmCdFiscal::HabilitaCampos(habilita);
    if (habilita && Status == Alterar)
        EdtCTM->setFocus();
}

void TFrmCLServicos::NovoRegistro()
{
    // Forgets the row loaded before, so nothing of it is left as the comparison copy while a new
    // one is typed.
    m_carregada = {};
    // A preview: the database gives the code when the row is saved.
    EdtCodigo->setText(QString::number(RV::proximoServico(db())));
    EdtCTM->setFocus();
}

// Does all the checks here, without the base's, and stops at the first that fails: empty CTM,
// empty description, non-digits, then the duplicate. The database is asked last, once the code is
// known to be made of digits.
bool TFrmCLServicos::ValidaCampos()
{
    // Written back to the field because Salva reads it from there: " 0107 " is checked and saved
    // as "0107", with its leading zero.
    EdtCTM->setText(EdtCTM->text().trimmed());
    if (EdtCTM->text().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Preencha o campo classificação fiscal!"));
        EdtCTM->setFocus();
        return false;
    }
    // Trimmed for the test only; the description is saved with the blanks and line breaks the user
    // typed.
    if (MmoDescricao->toPlainText().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Preencha o campo descrição!"));
        MmoDescricao->setFocus();
        return false;
    }
    // The code is a whole number.
    if (SoDigitos(EdtCTM->text()) != EdtCTM->text())
        return recusaCampo(EdtCTM, QStringLiteral("\"%1\" não é um número inteiro válido!").arg(EdtCTM->text()), true);
    // No two rows with one code, on a change too (the row itself apart): a rename onto another
    // row's code would merge their products.
    const qint64 proprio = Status == Novo ? 0 : valorAtual(QStringLiteral("cdAtividade")).toLongLong();
    // For a new row the id to leave out is 0; for a change it is the current row's, so keeping its
    // own CTM is accepted.
    if (RV::ctmExiste(db(), EdtCTM->text(), proprio))
        return recusaCampo(EdtCTM, QStringLiteral("Esse código de classificação fiscal já existe no cadastro!"));
    return true;
}

QVariant TFrmCLServicos::Salva()
{
    const bool inclusao = Status == Novo;
    // The id from the list is given for a change and 0 for an insert. The change function ignores
    // it and relies on m_carregada, which holds the id and the values as loaded.
    return gravaNumerado(
        inclusao, inclusao ? 0 : valorAtual(QStringLiteral("cdAtividade")).toLongLong(), EdtCodigo,
        [this] { return RV::incluiServico(EdtCTM->text(), MmoDescricao->toPlainText()); },
        [this](qint64) {
            RV::alteraServico(m_carregada, linhaDaTela());
            return true;
        },
        {QStringLiteral("Não foi possível salvar os dados.  Verifique se esta classificação já existe!"),
         QStringLiteral("Não foi possivel alterar os dados. Tente novamente!")});
}

bool TFrmCLServicos::Exclui()
{
    const qint64 id = valorAtual(QStringLiteral("cdAtividade")).toLongLong();
    const QString ctm = texto(valorAtual(QStringLiteral("cdClassificacao")));
    // The first notice is for a code that products use, the second for other failures. The use is
    // checked again at this point because a product may have taken the code since the list was
    // read.
    return excluiRegistro({QStringLiteral("Confirma a exclusão deste codigo de classificação fiscal?"),
                           QStringLiteral("Classificação fiscal excluída com sucesso!"), {ctmEmUsoTexto()},
                           {QStringLiteral("Não foi possível excluir esta Classificação. Tente novamente!")}},
                          [&] { return RV::excluiServico(id, ctm); });
}

#include "moc_FormCLServicos.cpp"
