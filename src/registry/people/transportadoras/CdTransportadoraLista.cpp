// The carrier screen's list page: the kind filter and "Só os ativos", the statement
// (ConsultaTransportadoras), the order by a clicked column title and the print of the list.
#include "people/transportadoras/CdTransportadora.h"

#include "people/transportadoras/RelTransportadora.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

void TFrmCdTransportadora::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    zv::cadastros::FiltroTransportadoras f;
    f.campo = campoFiltro;
    f.texto = texto;
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.soAtivos = CkbAtivos->isChecked();
    f.ordemClicada = m_ordemClicada;
    zv::cadastros::consultaTransportadoras(f).preparaEm(consulta);
}

// The document filters search their own table, which only one kind has: while one is chosen the
// kind filter stays on "Todos", also when a kind is clicked.
void TFrmCdTransportadora::RgPessoaClick()
{
    if (zv::cadastros::filtroDocumento(CmbConsulta->currentIndex()))
        RgPessoa->setItemIndex(0);
    AtualizaConsulta();
}

void TFrmCdTransportadora::CmbConsultaChange()
{
    if (zv::cadastros::filtroDocumento(CmbConsulta->currentIndex()) && RgPessoa->ItemIndex() != 0) {
        RgPessoa->setItemIndex(0);
        AtualizaConsulta();
    }
}

void TFrmCdTransportadora::DBGrid1TitleClick(int coluna)
{
    m_ordemClicada.clear();
    if (!colunaOrdenavel(coluna))
        return;
    m_ordemClicada = zv::cadastros::colunasTransportadoras().value(coluna);
    AtualizaConsulta();
}

void TFrmCdTransportadora::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("110"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    const int pessoa = std::max(0, RgPessoa->ItemIndex());
    const bool soAtivos = CkbAtivos->isChecked();
    TFrmRelTransportadora rel(this);
    zv::cadastros::consultaRelatorioTransportadoras(pessoa, soAtivos).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    static const char* const pessoas[] = {"Físicos & Juridicos", "Físicos", "Juridicos"};
    rel.QRLblPessoa->texto = QString::fromUtf8(pessoas[std::min(pessoa, 2)]);
    rel.QRLblAtivo->texto = soAtivos ? QStringLiteral("Só Ativos") : QString();
    rel.Preview();
}

// After every listing: the visible columns, in the statement's order, titled by their names
// (whatever case the engine gives the aliases).
void TFrmCdTransportadora::ajustaColunasLista()
{
    const QStringList visiveis{QStringLiteral("Código"), QStringLiteral("Transportadora"), QStringLiteral("Endereço"),
                               QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                               QStringLiteral("CEP"), QStringLiteral("Estado"), QStringLiteral("RNTC"), QStringLiteral("Número")};
    const QSqlRecord r = ADOQryConsulta->record();
    for (const QString& c : visiveis)
        if (const int i = r.indexOf(c); i >= 0)
            ADOQryConsulta->setHeaderData(i, Qt::Horizontal, c);
    zv::cadastros::mostraColunasLista(DBGrid1, r, visiveis);
}

void TFrmCdTransportadora::ativaLista()
{
    edtConsulta->setFocus();
    edtConsulta->clear();
}
