/*
 * Runs the form that lists, adds, changes and deletes rows of the CNAE table on top of
 * TFrmCdFiscal. MontaConsulta builds the list query, CarregaCampos copies the current row to the
 * widgets and keeps a snapshot in m_carregada, and Salva hands that snapshot with the widgets'
 * contents to the RN functions. A change also takes the code it returns from the snapshot, so a
 * row has to be loaded before it is saved. Exclui works from the current list row rather than from
 * the widgets.
 */
#include "fiscal/registros/cdCNAE.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace RN = zv::fiscal::registros;

TfrmCadCNAE::TfrmCadCNAE(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("frmCadCNAE"));
    setWindowTitle(QStringLiteral("CNAE"));
    // The position of an item is the campoFiltro that MontaConsulta tests: 1 filters by code, 2 by
    // description, and 0 lists the whole table. Reordering the items means changing those tests
    // too.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(0);
    LblListados = contaListados();

    EdtCodigo = campoDados("EdtCodigo", 20, QStringLiteral("Código da atividade"));
    limitaAColuna(EdtCodigo, QStringLiteral("CNAE"), QStringLiteral("cdCNAE"));
    EdtDescricao = campoDados("EdtDescricao", 200, QStringLiteral("Descrição da atividade"));
    limitaAColuna(EdtDescricao, QStringLiteral("CNAE"), QStringLiteral("dsCNAE"));
    MarcaObrigatorio(EdtCodigo);
    MarcaObrigatorio(EdtDescricao);
    ChkNfse = new QCheckBox(QStringLiteral("Faz uso desse código de atividade na emissão de NFS-e."), TBSheetMdCadastroDados);
    ChkNfse->setObjectName(QStringLiteral("ChkNfse"));
    ChkNfse->setToolTip(
        QStringLiteral("Marque este item para listar os códigos de atividades que deseja no momento da emissão da NFS-e."));
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código"), EdtCodigo), 0, 0);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição da CNAE"), EdtDescricao), 2, 0, 1, 2);
    g->addWidget(EdtDescricao, 3, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(ChkNfse, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);

    defineCampoChave(QStringLiteral("cdCNAE"));
    // Titles follow the column order of the SELECT in MontaConsulta. dsFlag is hidden below but
    // has to stay in the query, because CarregaCampos reads it from the current row.
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("dsFlag")});
    escondeColunas({QStringLiteral("dsFlag")});
    definePermissao(QStringLiteral("822"));
    // The code is given once.
    defineChave({EdtCodigo}, EdtCodigo, EdtDescricao);
    listaAoCriar();
    HabilitaCampos(false);
}

void TfrmCadCNAE::FormActivate() { DBGrid1->setFocus(); }

void TfrmCadCNAE::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdFiscal::TBSheetMdCadastroConsultaEnter();
    DBGrid1->setFocus();
}

void TfrmCadCNAE::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT cdCNAE, dsCNAE, dsFlag FROM CNAE ");
    const auto filtro = zv::db::filtroTexto(campoFiltro == 1 ? QStringLiteral("cdCNAE") : QStringLiteral("dsCNAE"),
                                            QStringLiteral("texto"), texto, zv::db::Busca::PadraoComecaCom);
    // The code breaks ties between equal descriptions. An index other than 1 or 2 adds no WHERE,
    // so the filter built above goes unused and must not be bound below.
    if (campoFiltro == 1)
        sql += QStringLiteral("WHERE %1 ORDER BY cdCNAE").arg(filtro.sql);
    else if (campoFiltro == 2)
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(dsCNAE), cdCNAE").arg(filtro.sql);
    else
        sql += QStringLiteral("ORDER BY cdCNAE");
    consulta.prepara(sql);
    if (campoFiltro == 1 || campoFiltro == 2)
        filtro.vincula(consulta);
}

void TfrmCadCNAE::CarregaCampos()
{
    EdtCodigo->setText(texto(valorAtual(QStringLiteral("cdCNAE"))));
    EdtDescricao->setText(texto(valorAtual(QStringLiteral("dsCNAE"))));
    // Only a stored 1 ticks the box; a null flag converts to 0 and leaves it clear.
    ChkNfse->setChecked(valorAtual(QStringLiteral("dsFlag")).toInt() == 1);
    // Taken last, since linhaDaTela reads the widgets filled above.
    m_carregada.lida = m_carregada.mostrada = linhaDaTela();
}

RN::LinhaCnae TfrmCadCNAE::linhaDaTela() const
{
    return {EdtCodigo->text(), EdtDescricao->text(), ChkNfse->isChecked()};
}

QVariant TfrmCadCNAE::Salva()
{
    const bool inclusao = Status == Novo;
    // A new code is trimmed before it is stored and returned, so " 6201 " becomes "6201". A change
    // returns the code as it was loaded, whatever the field holds.
    const QString codigo = inclusao ? EdtCodigo->text().trimmed() : m_carregada.lida.codigo;
    const bool gravou = gravaRegistro(
        inclusao, [&] { RN::incluiCnae(codigo, EdtDescricao->text(), ChkNfse->isChecked()); },
        [&] {
            RN::alteraCnae(m_carregada, linhaDaTela());
            return true;
        },
        {QStringLiteral("Não foi possível salvar os dados.  Verifique se este código de atividade já existe!"),
         QStringLiteral("Não é possivel alterar os dados !")});
    return gravou ? QVariant(codigo) : QVariant();
}

bool TfrmCadCNAE::Exclui()
{
    const QString codigo = texto(valorAtual(QStringLiteral("cdCNAE")));
    // One text serves both refusal cases that excluiRegistro takes.
    const AvisoExclusao recusa{QStringLiteral("Não é possível excluir este Código de atividade!")};
    return excluiRegistro({QStringLiteral("Confirma a exclusão deste codigo de atividade?"),
                           QStringLiteral("Código de atividade excluído com sucesso!"), recusa, recusa},
                          [&] { return RN::excluiCnae(codigo); });
}

#include "moc_cdCNAE.cpp"
