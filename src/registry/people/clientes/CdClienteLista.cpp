// The customer screen's list page: the filter controls, the statement (ConsultaClientes), the
// order by a clicked column title, the row colours and count, and the address map.
#include "people/clientes/CdCliente.h"

#include "people/clientes/MapViewer.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableView>

using zv::cadastros::CampoFiltroCliente;

namespace {

// The list columns the grid shows, in this order (the contract number only where contracts are kept).
QStringList colunasVisiveis(bool contratos)
{
    // These are the aliases consultaClientes gives its columns (nrNumero keeps its own name), so a
    // renamed alias has to be changed here too. Statement columns missing from this list, such as
    // dsAtivo, still arrive in the record, and the row drawing reads them from there.
    QStringList r{QStringLiteral("Código"), QStringLiteral("Cliente")};
    if (contratos)
        r << QStringLiteral("Nr_Contrato");
    r << QStringLiteral("Limite_Crédito") << QStringLiteral("Endereço") << QStringLiteral("Bairro") << QStringLiteral("Cidade")
      << QStringLiteral("Complemento") << QStringLiteral("CEP") << QStringLiteral("Estado") << QStringLiteral("nrNumero");
    return r;
}

} // namespace

// Takes a snapshot of the filter controls for consultaClientes. The combo's index goes over as the
// filter's number, so the combo's items and CampoFiltroCliente must keep the same order.
zv::cadastros::FiltroClientes TFrmCdCliente::filtroLista() const
{
    zv::cadastros::FiltroClientes f;
    f.campo = CmbConsulta->currentIndex();
    f.texto = edtConsulta->text();
    f.inicio = dtData1->date();
    f.fim = dtData2->date();
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    f.atacado = std::max(0, RGTipoCliente->ItemIndex());
    f.restricao = CkRestincao->isChecked();
    // The type takes effect only with the box checked and a numeric code in the hidden field.
    // Otherwise tipoCliente stays unset and the statement gets no type condition.
    if (ChkBTpcliente->isChecked()) {
        bool ok = false;
        const int tipo = EdtcdTpCliente->text().toInt(&ok);
        if (ok)
            f.tipoCliente = tipo;
    }
    f.ordemClicada = m_ordemClicada;
    f.contratos = m_contratos;
    return f;
}

// Both arguments are ignored because filtroLista reads the controls itself. The prepared statement
// is kept in m_consulta and then applied to the query handed in.
void TFrmCdCliente::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
    // "Mês nascimento" with nothing typed lists January.
    if (CmbConsulta->currentIndex() == int(CampoFiltroCliente::MesNascimento) && edtConsulta->text().trimmed().isEmpty()) {
        // The text must be in place before filtroLista reads the box. The blocker keeps this
        // setText from sending the box's change signals while the statement is being built.
        const QSignalBlocker sem(edtConsulta);
        edtConsulta->setText(QStringLiteral("01"));
    }
    m_consulta = zv::cadastros::consultaClientes(filtroLista());
    m_consulta.preparaEm(consulta);
}

void TFrmCdCliente::ajustaColunasLista()
{
    // The columns are matched against the record of the open query, so m_contratos must be the
    // same here as when the statement was built.
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta->record(), colunasVisiveis(m_contratos));
}

void TFrmCdCliente::CmbConsultaClick()
{
    TFrmMdCadastro::CmbConsultaClick();
    // Shared by both date filters: the text box gives way to the two dates, and the default case
    // below reverses it.
    const auto periodo = [this](const QString& rotulo) {
        LblTextoFiltro->setText(rotulo);
        edtConsulta->setVisible(false);
        edtConsulta->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{LblA, dtData1, dtData2})
            w->setVisible(true);
        dtData1->setFocus();
    };
    // Digits only while the month of birth is the filter.
    auto* soDigitos = edtConsulta->findChild<QRegularExpressionValidator*>(QStringLiteral("ValidadorMes"));
    // The validator is created once as a child of the box and found again by its name on later
    // clicks.
    if (!soDigitos) {
        soDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtConsulta);
        soDigitos->setObjectName(QStringLiteral("ValidadorMes"));
    }
    // A null validator lifts the digit limit, so other filters accept letters and "%".
    edtConsulta->setValidator(CmbConsulta->currentIndex() == int(CampoFiltroCliente::MesNascimento) ? soDigitos : nullptr);
    switch (CampoFiltroCliente(CmbConsulta->currentIndex())) {
    case CampoFiltroCliente::DataNascimento:
        // A company has no birth date.
        RgPessoa->setItemIndex(1);
        periodo(QStringLiteral("Período de Nascimento"));
        break;
    case CampoFiltroCliente::DataCadastro:
        periodo(QStringLiteral("Período de Cadastro"));
        break;
    case CampoFiltroCliente::MesNascimento: {
        LblTextoFiltro->setText(QStringLiteral("Mês de Nascimento"));
        const QSignalBlocker sem(edtConsulta);
        edtConsulta->setText(QStringLiteral("01"));
        break;
    }
    default: {
        LblTextoFiltro->setText(QStringLiteral("Texto para Pesquisa"));
        edtConsulta->setVisible(true);
        edtConsulta->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{LblA, dtData1, dtData2})
            w->setVisible(false);
        // The blocker keeps the new text from signalling a change. For the seller code filter,
        // which takes the text as typed, "%" matches any customer that has a seller code.
        const QSignalBlocker sem(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
        edtConsulta->setFocus();
        break;
    }
    }
}

// The column number counts all columns of the statement, hidden ones included, so 2 is "Cliente"
// although dsTipoRecebimento stands before it unseen. A column that can't be ordered drops the
// remembered order without listing again.
void TFrmCdCliente::DBGrid1TitleClick(int coluna)
{
    if (!colunaOrdenavel(coluna)) {
        m_ordemClicada.clear();
        return;
    }
    m_ordemClicada = zv::cadastros::colunasClientes(m_contratos).value(coluna);
    AtualizaConsulta();
}

void TFrmCdCliente::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base drawing runs first, so the colour and text set below are what remains.
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record(indice.row());
    // Inactive customers in red.
    if (r.value(QStringLiteral("dsAtivo")).toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
    // The credit limit with two decimals, empty when there is none.
    if (r.fieldName(indice.column()).compare(QStringLiteral("Limite_Crédito"), Qt::CaseInsensitive) == 0) {
        const QVariant v = indice.data();
        opcao.text = v.isNull() ? QString() : zv::Currency::deVariant(v).formata(2);
    }
}

// Checking the box lists through CBTpClienteClick, which first copies the code; unchecking lists
// directly. The old code may stay in EdtcdTpCliente because filtroLista reads it only while the
// box is checked.
void TFrmCdCliente::ChkBTpclienteClick()
{
    if (ChkBTpcliente->isChecked()) {
        CBTpCliente->setEnabled(true);
        CBTpCliente->setCurrentIndex(CBTpCliente->count() > 0 ? 0 : -1);
        CBTpClienteClick();
        CBTpCliente->setFocus();
    } else {
        CBTpCliente->setCurrentIndex(-1);
        CBTpCliente->setEnabled(false);
        AtualizaConsulta();
    }
}

void TFrmCdCliente::CBTpClienteClick()
{
    const int i = CBTpCliente->currentIndex();
    // The item's data holds the type's code. It goes through the hidden field, where filtroLista
    // picks it up, so it must be set before the list is refreshed.
    if (i >= 0)
        EdtcdTpCliente->setText(CBTpCliente->itemData(i).toString());
    AtualizaConsulta();
}

void TFrmCdCliente::BtBtnMapaClick()
{
    if (!InternetConectada()) {
        zv::mensagens().erro(QStringLiteral("Não é possível realizar essa operação sem uma conexão com a internet."));
        return;
    }
    // The names are the list's aliases, read from the current customer. They contain accents,
    // hence the conversion from UTF-8.
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)).toString(); };
    zv::cadastros::MapViewer::abre(zv::cadastros::MapViewer::url(v("Endereço"), v("nrNumero"), v("Cidade"), v("Estado")));
}
