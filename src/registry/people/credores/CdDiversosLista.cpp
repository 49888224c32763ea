// The creditor screen's list page: the radio filters, the statement (ConsultaCredores), the order
// by a clicked column title and the print of the list.
#include "people/credores/CdDiversos.h"

#include "people/pessoas/RelFornecedor.h"
#include "people/parametros/CamposParametros.h"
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

using zv::cadastros::CampoFiltroCredor;

namespace {

// The list columns the grid shows, in this order, with their titles.
const zv::cadastros::TituloColuna visiveisCredores[] = {{"Código", "Código"},   {"Credor", "Credor"},   {"Endereço", "Endereço"},
                                               {"Complemento", "Complemento"}, {"Bairro", "Bairro"}, {"Cidade", "Cidade"},
                                               {"CEP", "CEP"},         {"Estado", "Estado"},   {"vlComissao", "Comissão"},
                                               {"dsEmailNFe", "Email DANFE"}, {"Numero", "Número"}};

bool documentoDiverso(int campo)
{
    return CampoFiltroCredor(campo) == CampoFiltroCredor::Cnpj || CampoFiltroCredor(campo) == CampoFiltroCredor::Cpf;
}

} // namespace

zv::cadastros::FiltroCredores TFrmCdDiversos::filtro() const
{
    zv::cadastros::FiltroCredores f;
    f.campo = CmbConsulta->currentIndex();
    f.texto = edtConsulta->text();
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    f.ordem = m_ordem;
    f.ordemClicada = m_ordemClicada;
    return f;
}

void TFrmCdDiversos::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    zv::cadastros::FiltroCredores f = filtro();
    f.campo = campoFiltro;
    f.texto = texto;
    zv::cadastros::consultaCredores(f).preparaEm(consulta);
}

void TFrmCdDiversos::RgPessoaClick()
{
    if (documentoDiverso(CmbConsulta->currentIndex()))
        RgPessoa->setItemIndex(0);
    AtualizaConsulta();
}

void TFrmCdDiversos::CmbConsultaChange()
{
    // The document filters join the table of their document: the kind filter goes back to "Todos".
    if (documentoDiverso(CmbConsulta->currentIndex()))
        RgPessoa->setItemIndex(0);
}

void TFrmCdDiversos::DBGrid1TitleClick(int coluna)
{
    if (!colunaOrdenavel(coluna)) {
        m_ordemClicada = false;
        return;
    }
    m_ordemClicada = true;
    m_ordem = ADOQryConsulta->record().fieldName(coluna);
    AtualizaConsulta();
}

void TFrmCdDiversos::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // Drawn plainly, without the current row's highlight; the commission with two decimals.
    if (ADOQryConsulta->record().fieldName(indice.column()).compare(QStringLiteral("vlComissao"), Qt::CaseInsensitive) == 0)
        opcao.text = zv::cadastros::duasCasas(indice.data().toDouble());
}

void TFrmCdDiversos::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("12"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    const zv::cadastros::FiltroCredores f = filtro();
    TFrmRelFornecedor rel(this);
    zv::cadastros::consultaRelatorioCredores(f).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.defineTitulo(QStringLiteral("Relatório de Credores"));
    rel.QRLabel5->texto = QStringLiteral("Credores");
    // The document filters list both kinds.
    const int pessoa = documentoDiverso(f.campo) ? 0 : f.pessoa;
    static const char* const pessoas[] = {"Físicos & Juridicos", "Físicos", "Juridicos"};
    static const char* const situacoes[] = {"Todos", "Ativos", "Inativos"};
    rel.QRLblPessoa->texto = QString::fromUtf8(pessoas[pessoa]);
    rel.QRLblAtivo->texto = QString::fromUtf8(situacoes[f.situacao]);
    rel.Preview();
}

// After every listing: the visible columns in the grid's order, with their titles.
void TFrmCdDiversos::ajustaColunasLista()
{
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta, visiveisCredores);
}
