// The supplier screen's list page: the radio filters, the statement (ConsultaFornecedores), the
// order by a clicked column title, the row colours and the print of the list.
#include "people/fornecedores/CdFornecedor.h"

#include "people/pessoas/RelFornecedor.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableView>

using zv::cadastros::CampoFiltroFornecedor;

namespace {

// The list columns the grid shows, in this order, with their titles.
const zv::cadastros::TituloColuna visiveisFornecedores[] = {{"Código", "Código"},       {"Fornecedor", "Fornecedor"}, {"dsEmail", "Email"},
                                               {"dsHomePage", "HomePage"}, {"dtCadastro", "Cadastro"},   {"dsAtivo", "Ativo"},
                                               {"Endereço", "Endereço"},   {"Complemento", "Complemento"}, {"Bairro", "Bairro"},
                                               {"Cidade", "Cidade"},       {"CEP", "CEP"},               {"Estado", "Estado"}};

} // namespace

void TFrmCdFornecedor::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    zv::cadastros::FiltroFornecedores f;
    f.campo = campoFiltro;
    f.texto = texto;
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.tipo = std::max(0, RgFabricante->ItemIndex());
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    f.ordemClicada = m_ordemClicada;
    zv::cadastros::consultaFornecedores(f).preparaEm(consulta);
}

void TFrmCdFornecedor::RgPessoaClick()
{
    const auto campo = CampoFiltroFornecedor(CmbConsulta->currentIndex());
    if (campo == CampoFiltroFornecedor::Cnpj || campo == CampoFiltroFornecedor::Cpf)
        RgPessoa->setItemIndex(0);
    AtualizaConsulta();
}

void TFrmCdFornecedor::CmbConsultaChange()
{
    // The document filters join the table of their document: the kind filter goes back to "Todos".
    const auto campo = CampoFiltroFornecedor(CmbConsulta->currentIndex());
    if (campo == CampoFiltroFornecedor::Cnpj || campo == CampoFiltroFornecedor::Cpf)
        RgPessoa->setItemIndex(0);
}

void TFrmCdFornecedor::DBGrid1TitleClick(int coluna)
{
    m_ordemClicada.clear();
    if (!colunaOrdenavel(coluna))
        return;
    m_ordemClicada = zv::cadastros::colunasFornecedores(std::max(0, RgPessoa->ItemIndex())).value(coluna);
    AtualizaConsulta();
}

void TFrmCdFornecedor::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmCdPessoa::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record(indice.row());
    // Inactive suppliers in red.
    if (r.value(QStringLiteral("dsAtivo")).toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
    // The registration day as a date, whatever type the engine gives it.
    if (r.fieldName(indice.column()).compare(QStringLiteral("dtCadastro"), Qt::CaseInsensitive) == 0) {
        const QDateTime cadastro = zv::db::momentoDe(indice.data());
        opcao.text = cadastro.isValid() ? cadastro.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
}

void TFrmCdFornecedor::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("12"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    const int pessoa = std::max(0, RgPessoa->ItemIndex());
    const int situacao = std::max(0, RGAtvInatv->ItemIndex());
    TFrmRelFornecedor rel(this);
    zv::cadastros::consultaRelatorioFornecedores(pessoa, std::max(0, RgFabricante->ItemIndex()), situacao)
        .preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    static const char* const pessoas[] = {"Físicos & Juridicos", "Físicos", "Juridicos"};
    static const char* const situacoes[] = {"Todos", "Ativos", "Inativos"};
    rel.QRLblPessoa->texto = QString::fromUtf8(pessoas[pessoa]);
    rel.QRLblAtivo->texto = QString::fromUtf8(situacoes[situacao]);
    rel.Preview();
}

// After every listing: the visible columns in the grid's order, with their titles.
void TFrmCdFornecedor::ajustaColunasLista()
{
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta, visiveisFornecedores);
}
