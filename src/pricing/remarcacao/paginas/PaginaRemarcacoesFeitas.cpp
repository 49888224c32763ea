// The page "Remarcações realizadas" of the re-marking screen.
#include "pricing/remarcacao/paginas/PaginaRemarcacoesFeitas.h"
#include "pricing/remarcacao/paginas/TelaRemarcacao.h"

#include "pricing/remarcacao/RelRemarcacao.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TitulosGrade.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {

// Builds the filter row above the two grids and keeps the controls in tela, where the other
// methods read them. Nothing is connected here, so filling the boxes starts no search; liga() must
// come after, since it connects the controls created here.
void PaginaRemarcacoesFeitas::monta()
{
    auto* l1 = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    tela.dtpInicio = CampoDataTela(this, "dtpInicio");
    tela.dtpFim = CampoDataTela(this, "dtpFim");
    tela.cbxTipoFiltro = new QComboBox(this);
    tela.cbxTipoFiltro->setObjectName(QStringLiteral("cbxTipoFiltro"));
    // The position of each entry is its meaning: preencheFiltroTexto() and PesquisaRemarcacoes()
    // switch on the index, from 0 for no filter to 8 for the shelf. Reordering or inserting an
    // entry means changing the numbers tested in both.
    tela.cbxTipoFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Número da Remarcação"), QStringLiteral("Código do grupo"),
                                  QStringLiteral("Nome do grupo"), QStringLiteral("Código do fabricante"),
                                  QStringLiteral("Nome do fabricante"), QStringLiteral("Código do fornecedor"),
                                  QStringLiteral("Nome do fornecedor"), QStringLiteral("Prateleira")});
    tela.cbxFiltro = new QComboBox(this);
    tela.cbxFiltro->setObjectName(QStringLiteral("cbxFiltro"));
    // Must stay editable: the code kinds are typed with no list to choose from, and
    // preencheFiltroTexto() uses lineEdit(), which is null on a box that is not editable.
    tela.cbxFiltro->setEditable(true);
    tela.cbxFiltro->setEnabled(false);
    tela.cbxFiltro->setMinimumWidth(220);
    busca->addWidget(RotuloCampo(this, "lblPeriodo", QStringLiteral("Período"), tela.dtpInicio));
    busca->addWidget(tela.dtpInicio);
    busca->addWidget(RotuloTela(QStringLiteral("a"), this));
    busca->addWidget(tela.dtpFim);
    busca->addWidget(RotuloCampo(this, "lblFiltro", QStringLiteral("Filtro"), tela.cbxTipoFiltro));
    busca->addWidget(tela.cbxTipoFiltro);
    busca->addWidget(tela.cbxFiltro, 1);
    l1->addLayout(busca);
    // Column 0 must hold the plain re-marking code, because MostraItensDe() and
    // ImprimeRemarcacoes() read it back from the cell text.
    tela.sgRemarcacao = grade(this, "sgRemarcacao",
                              {QStringLiteral("Remarcação"), QStringLiteral("Data"), QStringLiteral("Dia da remarcação"), QStringLiteral("Usuário")});
    tela.sgRemarcacao->horizontalHeader()->setStretchLastSection(true);
    tela.sgItemRemarcacao = grade(this, "sgItemRemarcacao",
                                  {QStringLiteral("Remarcação"), QStringLiteral("Cód.Produto"), QStringLiteral("Descrição"),
                                   QStringLiteral("Varejo.Antes"), QStringLiteral("Varejo.Depois"), QStringLiteral("Atacado.Antes"),
                                   QStringLiteral("Atacado.Depois")});
    tela.sgItemRemarcacao->setColumnWidth(2, 240);
    CabemTitulosGrid(tela.sgRemarcacao);
    CabemTitulosGrid(tela.sgItemRemarcacao);
    l1->addWidget(tela.sgRemarcacao, 1);
    l1->addWidget(tela.sgItemRemarcacao, 2);
}

// A change of either date or of the filter text searches again at once. The filter type goes
// through preencheFiltroTexto() instead, which resets the text box and then makes the search
// itself.
void PaginaRemarcacoesFeitas::liga()
{
    connect(tela.dtpInicio, &QDateEdit::dateChanged, this, zv::guardado(&tela, [this] { PesquisaRemarcacoes(); }));
    connect(tela.dtpFim, &QDateEdit::dateChanged, this, zv::guardado(&tela, [this] { PesquisaRemarcacoes(); }));
    connect(tela.cbxTipoFiltro, &QComboBox::currentIndexChanged, this, zv::guardado(&tela, [this] { preencheFiltroTexto(); }));
    connect(tela.cbxFiltro, &QComboBox::currentTextChanged, this, zv::guardado(&tela, [this] { PesquisaRemarcacoes(); }));
    connect(tela.sgRemarcacao, &QTableWidget::cellClicked, this, zv::guardado(&tela, [this](int l, int) { MostraItensDe(l); }));
}

// Prepares the filter box for the kind just chosen: empties it, fills in the entries where the
// kind has a list, sets what may be typed and then searches with no text.
void PaginaRemarcacoesFeitas::preencheFiltroTexto()
{
    QComboBox* cbxFiltro = tela.cbxFiltro;
    const int k = tela.cbxTipoFiltro->currentIndex();
    // Clearing and filling an editable box changes its text, and each change would run
    // PesquisaRemarcacoes() through the connection in liga(). The signals stay blocked until the
    // box is settled, so one search runs at the end.
    cbxFiltro->blockSignals(true);
    cbxFiltro->clear();
    cbxFiltro->setEnabled(k != 0);
    // The entry carries its code after the bar because the search works by code, not by name:
    // "BEBIDAS | 12" is later cut down to 12.
    const auto lista = [cbxFiltro](const QList<TCodigoNome>& itens) {
        for (const TCodigoNome& i : itens)
            cbxFiltro->addItem(i.nome + QStringLiteral(" | ") + QString::number(i.codigo));
    };
    // Only the three name kinds and the shelf have entries to offer; for kinds 1, 2, 4 and 6 the
    // box stays without a list and the code is typed.
    if (k == 3)
        lista(TDAOLojaConsultas::getGrupos());
    else if (k == 5)
        lista(TDAOLojaConsultas::getFabricantes(true));
    else if (k == 7)
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
            cbxFiltro->addItem(f.nome + QStringLiteral(" | ") + QString::number(f.codigo));
    else if (k == 8)
        cbxFiltro->addItems(TDAOLojaConsultas::getPrateleiras());
    // The four code kinds take up to 10 digits, the shelf up to 20 characters. The name kinds
    // keep their entries whole ("name | code": a cut would lose the code).
    const bool codigo = k == 1 || k == 2 || k == 4 || k == 6;
    // The null validator matters as much as the digits one: it lifts the digits-only rule left by
    // an earlier code kind. The box is the validator's parent because setValidator() does not take
    // ownership.
    cbxFiltro->setValidator(codigo ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), cbxFiltro) : nullptr);
    // 32767 is the usual limit of a QLineEdit, restored here after a kind with a shorter one.
    cbxFiltro->lineEdit()->setMaxLength(codigo ? 10 : k == 8 ? 20 : 32767);
    // Adding the first entry to an empty box selects it, so the selection is undone here. The box
    // ends up empty, which the search takes as no filter value.
    cbxFiltro->setCurrentIndex(-1);
    cbxFiltro->blockSignals(false);
    PesquisaRemarcacoes();
}

// Reads the period and filter from the controls, runs one query and refills both grids and
// tela.ListaItens from its result.
void PaginaRemarcacoesFeitas::PesquisaRemarcacoes()
{
    // An inverted period is refused before anything is cleared, so the grids keep the rows of the
    // previous search. Equal dates are accepted as a period of one day.
    if (tela.dtpFim->date() < tela.dtpInicio->date()) {
        zv::mensagens().avisa(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente."));
        return;
    }
    const int k = tela.cbxTipoFiltro->currentIndex();
    const QString texto = tela.cbxFiltro->currentText();
    int numero = -1;
    // Kinds 1 to 7 end in a number. With an empty text numero stays -1, the same value the filters
    // not chosen receive.
    if (!texto.isEmpty() && k >= 1 && k <= 7) {
        const QString parte = (k == 3 || k == 5 || k == 7) ? (texto.contains(QLatin1Char('|')) ? PegaCampo(texto, QStringLiteral("|"), 2) : QString())
                                                           : texto;
        bool ok = false;
        // Text without a usable number becomes 999999, not -1, so it is not taken for an empty
        // filter. A half-typed name such as "BEB" has no bar and yields an empty part;
        // "9999999999" fits the ten digits allowed but not an int. Both fail toInt().
        numero = parte.trimmed().toInt(&ok);
        if (!ok)
            numero = 999999;
    }
    // At most one of these gets the number. With kind 5 and "X | 12", fabricante is 12, the other
    // three are -1 and prateleira is empty.
    const int remarcacao = k == 1 ? numero : -1;
    const int grupo = (k == 2 || k == 3) ? numero : -1;
    const int fabricante = (k == 4 || k == 5) ? numero : -1;
    const int fornecedor = (k == 6 || k == 7) ? numero : -1;
    const QString prateleira = k == 8 ? texto.trimmed() : QString();
    // A null QTime with a valid date gives midnight, so both limits go out as the start of their
    // day. The filter arguments follow the order supplier, manufacturer, group, shelf, number,
    // which is not the order of the type box. The grids are emptied only after this call, so an
    // exception in it leaves the old rows.
    const QList<TRemarcacao> lista = TDAOLojaConsultas::getRemarcacoes(QDateTime(tela.dtpInicio->date(), QTime()), QDateTime(tela.dtpFim->date(), QTime()),
                                                                       fornecedor, fabricante, grupo, prateleira, remarcacao);
    tela.sgRemarcacao->setRowCount(0);
    tela.sgItemRemarcacao->setRowCount(0);
    QStringList itens;
    for (const TRemarcacao& r : lista) {
        const int l = tela.sgRemarcacao->rowCount();
        tela.sgRemarcacao->insertRow(l);
        QString dia = DiaSemana(r.dataHora().date());
        // The check protects dia[0], which must not be accessed on an empty string.
        if (!dia.isEmpty())
            dia[0] = dia[0].toUpper();
        QString usuario;
        // A re-marking with operator -1, or whose employee is not found, is still listed, with the
        // user cell blank.
        if (r.cdOperador() != -1)
            if (const auto f = TNEGFuncionario::getFuncionario(r.cdOperador()))
                usuario = f->nome();
        const QString celulas[] = {QString::number(r.codigo()), r.dataHora().toString(QStringLiteral("dd/MM/yyyy hh:mm")), dia, usuario};
        for (int c = 0; c < 4; ++c)
            tela.sgRemarcacao->setItem(l, c, new QTableWidgetItem(celulas[c]));
        // The items of every re-marking found share the lower grid, with the re-marking code in
        // the first column to tell them apart.
        for (const TItemRemarcacao& i : r.itens()) {
            const int li = tela.sgItemRemarcacao->rowCount();
            tela.sgItemRemarcacao->insertRow(li);
            const QString ci[] = {QString::number(r.codigo()), QString::number(i.codigoProduto()), i.descricaoProduto(),
                                  i.precoVarejoAntigo().formata(2), i.precoVarejoNovo().formata(2),
                                  i.precoAtacadoAntigo().formata(2), i.precoAtacadoNovo().formata(2)};
            for (int c = 0; c < 7; ++c)
                tela.sgItemRemarcacao->setItem(li, c, new QTableWidgetItem(ci[c]));
            itens << QString::number(i.codigoProduto());
        }
    }
    // The closing -1 keeps the list from being empty when nothing was found. Products 10 and 25
    // give "10,25,-1"; no products give "-1".
    itens << QStringLiteral("-1");
    tela.ListaItens = itens.join(QLatin1Char(','));
}

// Narrows the lower grid to one re-marking, read again by its code. tela.ListaItens is left alone,
// so the report still covers the products of the whole search.
void PaginaRemarcacoesFeitas::MostraItensDe(int linha)
{
    bool ok = false;
    const int codigo = tela.sgRemarcacao->item(linha, 0) ? tela.sgRemarcacao->item(linha, 0)->text().toInt(&ok) : 0;
    // A missing cell leaves ok false, so it ends here together with text that is no number and
    // codes below 1. The full search then restores both grids.
    if (!ok || codigo <= 0) {
        PesquisaRemarcacoes();
        return;
    }
    const TRemarcacao r = TDAOLojaConsultas::getRemarcacao(codigo);
    tela.sgItemRemarcacao->setRowCount(0);
    for (const TItemRemarcacao& i : r.itens()) {
        const int li = tela.sgItemRemarcacao->rowCount();
        tela.sgItemRemarcacao->insertRow(li);
        const QString ci[] = {QString::number(codigo), QString::number(i.codigoProduto()), i.descricaoProduto(),
                              i.precoVarejoAntigo().formata(2), i.precoVarejoNovo().formata(2),
                              i.precoAtacadoAntigo().formata(2), i.precoAtacadoNovo().formata(2)};
        for (int c = 0; c < 7; ++c)
            tela.sgItemRemarcacao->setItem(li, c, new QTableWidgetItem(ci[c]));
    }
}

// Prints the re-markings listed in the upper grid, whichever row was clicked, with the product
// list left by the last search.
void PaginaRemarcacoesFeitas::ImprimeRemarcacoes()
{
    QStringList codigos;
    for (int l = 0; l < tela.sgRemarcacao->rowCount(); ++l)
        if (tela.sgRemarcacao->item(l, 0))
            codigos << tela.sgRemarcacao->item(l, 0)->text();
    // Tested before the -1 is appended, since after that the list is never empty.
    if (codigos.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não há dados para serem impressos."));
        return;
    }
    codigos << QStringLiteral("-1");
    // Builds the filter caption: kind "Prateleira" with text "A1" gives "Prateleira: A1", and an
    // empty box gives "Nenhum" after the colon.
    const QString filtro = tela.cbxTipoFiltro->currentText() + QStringLiteral(": ") +
                           (tela.cbxFiltro->currentText().isEmpty() ? QStringLiteral("Nenhum") : tela.cbxFiltro->currentText());
    TfrmRelRemarcacao rel(codigos.join(QLatin1Char(',')), tela.ListaItens,
                          tela.dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                              tela.dtpFim->date().toString(QStringLiteral("dd/MM/yyyy")),
                          filtro);
    rel.Preview();
}

} // namespace zv::precos
