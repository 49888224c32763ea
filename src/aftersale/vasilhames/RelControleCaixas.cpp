/*
 * Lays out two printed reports of returnable containers, one grouped by loan and one with a row
 * per input line and grand totals. Each constructor first works out its quantities and copies the
 * lines into a table of named columns with defineDados, then builds the bands, whose fields pick
 * their values by those column names. A renamed column must therefore be renamed in the bands too.
 * The title and the address line come from two helpers that both reports share.
 */
#include "aftersale/vasilhames/RelControleCaixas.h"


using namespace zv::rel;
using namespace zv::posvenda;

namespace {

// The company header with the report's name shown.
void titulo(TformMDRel3& rel, const QString& nome)
{
    rel.setWindowTitle(nome);
    rel.QuickRep1.titulo = nome;
    rel.QRLabel8->texto = nome;
    rel.QRLabel8->visivel = true;
}

// "Endereço: " and the address parts that are filled, joined by ", ".
QString linhaEndereco(const QString& endereco)
{
    // Empty parts are dropped and the rest trimmed: "Rua A, 10, , Centro" gives "Endereço: Rua A,
    // 10, Centro". An address with no filled part leaves the label alone.
    QStringList partes;
    for (const QString& p : endereco.split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty())
            partes << p.trimmed();
    return QStringLiteral("Endereço: ") + partes.join(QStringLiteral(", "));
}

} // namespace

TformRelControleCaixas::TformRelControleCaixas(const QList<TLinhaRelVasilhames>& linhas, bool mostraDevolucoes, QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("formRelControleCaixas"));
    titulo(*this, QStringLiteral("Relatório de controle de vasilhames (Detalhado por lançamento)"));

    // Per loan: its returns' sum (the lines of the loan), and the total still owed over the loans.
    QHash<QString, int> devolvidas;
    QHash<QString, int> emprestadas;
    for (const TLinhaRelVasilhames& l : linhas) {
        // A loan comes once per return line, so the returned quantity is added up, starting from
        // the zero that the hash creates for a new key.
        devolvidas[l.dsLancamento] += l.qtdDevolucao;
        // Assigned, not added, because each line of a loan repeats the lent quantity: 10 lent with
        // returns of 3 and 4 gives 10 and 7, where adding would give 20 lent.
        emprestadas[l.dsLancamento] = l.emprestada;
    }
    // Summed over loans and not over lines, so that a loan with several returns counts once: 10 -
    // 7 for one loan and 5 - 0 for another give 8.
    int totalADevolver = 0;
    for (auto it = emprestadas.cbegin(); it != emprestadas.cend(); ++it)
        totalADevolver += it.value() - devolvidas.value(it.key());

    QList<QVariantList> dados;
    // A second pass, since every row carries the whole returned sum of its loan, known only after
    // the first loop ends. An invalid return date or a quantity not above zero goes in as a null
    // value.
    for (const TLinhaRelVasilhames& l : linhas)
        dados.append({l.dsLancamento, l.cliente, l.dtEmprestimo, linhaEndereco(l.endereco), l.funcionario,
                      l.dtDevolucao.isValid() ? QVariant(l.dtDevolucao) : QVariant(), l.qtdDevolucao > 0 ? QVariant(l.qtdDevolucao) : QVariant(),
                      l.emprestada, devolvidas.value(l.dsLancamento), l.emprestada - devolvidas.value(l.dsLancamento)});
    // The names pair by position with the values appended above, so both lists must change
    // together.
    QuickRep1.defineDados(Dados({QStringLiteral("dsLancamento"), QStringLiteral("nmPessoa"), QStringLiteral("dtEmprestimo"),
                                 QStringLiteral("endereco"), QStringLiteral("nmFuncionario"), QStringLiteral("dtDevolucao"),
                                 QStringLiteral("qtdDevolvida"), QStringLiteral("qtdEmprestada"), QStringLiteral("qtdDevolvidaLancamento"),
                                 QStringLiteral("qtdADevolver")},
                                dados));

    const double l = QuickRep1.larguraUtil();
    Banda& c = QuickRep1.banda(TipoBanda::CabecalhoColunas, 7);
    c.texto(0, 0.5, 30, 5, QStringLiteral("Lançamento")).negrito();
    c.texto(32, 0.5, 110, 5, QStringLiteral("Cliente")).negrito();
    c.texto(l - 40, 0.5, 40, 5, QStringLiteral("Data do Empréstimo")).negrito();
    c.linha(0, 6.3, l, 6.3);

    // The taller header makes room for the headings of the returns, which end at 17.5; without
    // them the address ends at 11.5.
    Banda& g = QuickRep1.grupo(QStringLiteral("dsLancamento")).cabecalho(mostraDevolucoes ? 18 : 12);
    g.campo(0, 1, 30, 5, QStringLiteral("dsLancamento")).negrito();
    // The whole name and address wrap, what stands below them moving down.
    g.quebraEmpurrando(g.campo(32, 1, 110, 5, QStringLiteral("nmPessoa")).negrito());
    g.campo(l - 40, 1, 40, 5, QStringLiteral("dtEmprestimo")).comMascara(QStringLiteral("dd/mm/yyyy"));
    g.quebraEmpurrando(g.campo(0, 6.5, l, 5, QStringLiteral("endereco")));
    // These headings start at 10, 112 and 150, the same positions as the detail fields they stand
    // over.
    if (mostraDevolucoes) {
        g.texto(10, 12.5, 100, 5, QStringLiteral("Funcionários que realizaram as devoluções")).negrito();
        g.texto(112, 12.5, 36, 5, QStringLiteral("Data da Devolução")).negrito();
        g.texto(150, 12.5, l - 150, 5, QStringLiteral("Qtd Devolvida")).negrito().aDireita();
    }

    // The callback set on this band copies the flag, because it is stored and can run after the
    // constructor's parameter is gone.
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 5);
    d.campo(10, 0, 100, 5, QStringLiteral("nmFuncionario")).comQuebra();
    d.campo(112, 0, 36, 5, QStringLiteral("dtDevolucao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    d.campo(150, 0, l - 150, 5, QStringLiteral("qtdDevolvida")).aDireita();
    // Without the returns, the lines are not printed (the groups still are).
    d.antesDeImprimir = [mostraDevolucoes](Banda&, const Registro&) { return mostraDevolucoes; };

    // The loan's sums are repeated on each of its rows, so the footer reads them as plain fields
    // and needs no aggregate.
    Banda& r = QuickRep1.grupo(QStringLiteral("dsLancamento")).rodape(7);
    // Each quantity as wide as 12.345.678,375.
    r.texto(0, 0.5, 38, 5, QStringLiteral("Quantidade emprestada:")).negrito();
    r.campo(38, 0.5, 22, 5, QStringLiteral("qtdEmprestada")).aDireita();
    r.texto(64, 0.5, 38, 5, QStringLiteral("Quantidade devolvida:")).negrito();
    r.campo(102, 0.5, 22, 5, QStringLiteral("qtdDevolvidaLancamento")).aDireita();
    r.texto(128, 0.5, 38, 5, QStringLiteral("Quantidade a devolver:")).negrito();
    r.campo(166, 0.5, l - 166, 5, QStringLiteral("qtdADevolver")).aDireita();
    r.linha(0, 6.5, l, 6.5);

    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 8);
    s.texto(0, 1.5, 60, 5, QStringLiteral("Quantidade total a devolver:")).negrito();
    // Printed as a ready text: summing qtdADevolver over the rows would count a loan with two
    // returns twice, 6 instead of 3 in the case of 10 lent and 7 returned.
    s.texto(60, 1.5, 20, 5, QString::number(totalADevolver)).negrito().chamado(QStringLiteral("QRLblTotalADevolver"));
}

// Nothing is grouped here: each line becomes one row, so the lines must arrive already summed per
// customer.
TformRelControleCaixasResumido::TformRelControleCaixasResumido(const QList<TLinhaRelVasilhames>& linhas, QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("formRelControleCaixasResumido"));
    titulo(*this, QStringLiteral("Relatório de controle de vasilhames (Resumido por cliente)"));

    QList<QVariantList> dados;
    for (const TLinhaRelVasilhames& l : linhas)
        dados.append({l.cdPessoa, l.cliente, l.emprestada, l.devolvida, l.emprestada - l.devolvida, linhaEndereco(l.endereco)});
    QuickRep1.defineDados(Dados({QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("qtdEmprestada"),
                                 QStringLiteral("qtdDevolvida"), QStringLiteral("qtdADevolver"), QStringLiteral("endereco")},
                                dados));

    const double l = QuickRep1.larguraUtil();
    // The three quantity columns, 28 wide each, are set back from the right edge and the name
    // takes what remains. With a width of 190 they start at 106, 134 and 162, leaving 88 for the
    // name.
    const double xCod = 0, xNome = 18, xEmp = l - 84, xDev = l - 56, xSaldo = l - 28;
    Banda& c = QuickRep1.banda(TipoBanda::CabecalhoColunas, 7);
    c.texto(xCod, 0.5, 16, 5, QStringLiteral("Código")).negrito();
    c.texto(xNome, 0.5, xEmp - xNome, 5, QStringLiteral("Cliente")).negrito();
    c.texto(xEmp, 0.5, 28, 5, QStringLiteral("Qtd emprestada")).negrito().aDireita();
    c.texto(xDev, 0.5, 28, 5, QStringLiteral("Qtd devolvida")).negrito().aDireita();
    c.texto(xSaldo, 0.5, 28, 5, QStringLiteral("Qtd a devolver")).negrito().aDireita();
    c.linha(0, 6.3, l, 6.3);

    // Holds two lines, the name with the quantities at 0 and the address at 5.5.
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 11);
    d.campo(xCod, 0, 16, 5, QStringLiteral("cdPessoa"));
    // The whole name and address wrap, the address below the name's last line.
    d.quebraEmpurrando(d.campo(xNome, 0, xEmp - xNome - 1, 5, QStringLiteral("nmPessoa")));
    d.campo(xEmp, 0, 28, 5, QStringLiteral("qtdEmprestada")).aDireita();
    d.campo(xDev, 0, 28, 5, QStringLiteral("qtdDevolvida")).aDireita();
    d.campo(xSaldo, 0, 28, 5, QStringLiteral("qtdADevolver")).aDireita();
    d.quebraEmpurrando(d.campo(xNome, 5.5, l - xNome, 5, QStringLiteral("endereco")));

    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 25, 5, QStringLiteral("Listados ->")).negrito();
    // Counts rows, which equals customers only while each has a single line.
    s.total(25, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdPessoa")).chamado(QStringLiteral("QRLblListados"));
    s.texto(xEmp - 30, 1.5, 28, 5, QStringLiteral("Totais ->")).negrito().aDireita();
    // Unlike the detailed report, the sums can be taken over the rows, as each quantity appears
    // once: rows of 10 lent, 7 returned and 5 lent, 0 returned total 15, 7 and 8.
    s.total(xEmp, 1.5, 28, 5, Agregado::Soma, QStringLiteral("qtdEmprestada")).comMascara(QStringLiteral("0")).aDireita().negrito();
    s.total(xDev, 1.5, 28, 5, Agregado::Soma, QStringLiteral("qtdDevolvida")).comMascara(QStringLiteral("0")).aDireita().negrito();
    s.total(xSaldo, 1.5, 28, 5, Agregado::Soma, QStringLiteral("qtdADevolver")).comMascara(QStringLiteral("0")).aDireita().negrito();
}

#include "moc_RelControleCaixas.cpp"
