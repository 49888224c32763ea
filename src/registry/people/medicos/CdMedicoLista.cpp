// The doctor and patient screen's list page: the filter (text or birth-date period), the order by
// a clicked column title, the visible columns and count, and the print of the list.
#include "people/medicos/CdMedico.h"

#include "people/pessoas/RelMedico.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using zv::cadastros::CampoFiltroMedico;

namespace {

// The list columns the grid shows, in this order, with their titles.
const zv::cadastros::TituloColuna visiveisMedicos[] = {{"Código", "Código"},
                                               {"Cadastrado", "Tipo"},
                                               {"CRM", "CRM"},
                                               {"nmPessoa", "Nome"},
                                               {"CPF", "CPF"},
                                               {"RG", "RG"},
                                               {"Data_Nascimento", "Data de Nascimento"},
                                               {"dsNaturalidade", "Naturalidade"},
                                               {"Endereço", "Endereço"},
                                               {"Complemento", "Complemento"},
                                               {"Bairro", "Bairro"},
                                               {"Cidade", "Cidade"},
                                               {"CEP", "CEP"},
                                               {"Estado", "Estado"},
                                               {"dsEmail", "E-mail"},
                                               {"dtCadastro", "Data de cadastro"}};

} // namespace

// Reads the controls at the moment of the call and keeps nothing but the clicked order between
// calls, so the print follows what the filter controls hold when its button is pressed.
zv::cadastros::FiltroMedicos TfrmCdMedico::filtro() const
{
    zv::cadastros::FiltroMedicos f;
    f.campo = std::max(0, CmbConsulta->currentIndex());
    f.texto = edtConsulta->text();
    f.data1 = dtData1->date();
    f.data2 = dtData2->date();
    f.ordemClicada = m_ordemClicada;
    return f;
}

// The dates and the clicked order come from the screen, but the caller's field and text replace
// those read from the combo and the box.
void TfrmCdMedico::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    zv::cadastros::FiltroMedicos f = filtro();
    f.campo = std::max(0, campoFiltro);
    f.texto = texto;
    zv::cadastros::consultaMedicos(f).preparaEm(consulta);
}

// The text box for name and CRM (and "Todos"), the two date pickers for the birth-date period.
void TfrmCdMedico::mostraFiltro()
{
    const bool periodo = CampoFiltroMedico(CmbConsulta->currentIndex()) == CampoFiltroMedico::DataNascimento;
    // montaLista looks this label up by name in the base's panel, and the search gives null when
    // no such label exists.
    if (LblMdConsulta)
        LblMdConsulta->setText(periodo ? QStringLiteral("Período de Nascimento") : QStringLiteral("Texto para Pesquisa"));
    edtConsulta->setVisible(!periodo);
    edtConsulta->setEnabled(!periodo);
    dtData1->setVisible(periodo);
    dtData2->setVisible(periodo);
}

void TfrmCdMedico::CmbConsultaClick()
{
    // The controls must be switched first: the focus is chosen by which of them is visible
    // afterwards.
    mostraFiltro();
    if (dtData1->isVisible())
        dtData1->setFocus();
    else
        edtConsulta->setFocus();
}

void TfrmCdMedico::DBGrid1TitleClick(int coluna)
{
    m_ordemClicada.clear();
    if (!colunaOrdenavel(coluna))
        return;
    // The index is looked up in the statement's column order, not in the order the grid shows: 1
    // is CRM here, though the grid shows it third. An index outside the list gives an empty name,
    // which means the filter's own order.
    m_ordemClicada = zv::cadastros::colunasMedicos().value(coluna);
    AtualizaConsulta();
}

void TfrmCdMedico::ajustaColunasLista()
{
    // P.dsAtivo, P.dsMemo, P.Ser and P.Existir are selected by the statement but are not among the
    // grid's titles.
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta, visiveisMedicos);
}

void TfrmCdMedico::BtnMdImprimirClick()
{
    // Disabled until the preview returns, so a second click cannot start another print meanwhile.
    BtnMdImprimir->setEnabled(false);
    if (VerificaPermissao(QStringLiteral("11"), QStringLiteral("I")) == QLatin1String("S")) {
        // The rows of the list, in its order.
        TFrmRelMedico rel(TFrmRelMedico::Medicos, this);
        // The report runs its own copy of the statement and leaves the grid's query alone. The
        // report is a local object, so it and its rows last only until the end of this block.
        zv::cadastros::consultaMedicos(filtro()).preparaEm(rel.ADOQryRelDados);
        rel.ADOQryRelDados.executa();
        rel.Preview();
    }
    BtnMdImprimir->setEnabled(true);
}
