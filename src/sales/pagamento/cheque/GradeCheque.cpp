/*
 * Keeps the cheque entry grid as rows of plain text and converts them to dates, amounts and
 * finally TCheque records. Rows come in through adiciona(), which fixes their length, and are
 * edited cell by cell, so the other methods can read any column without checking the size. Nothing
 * is validated while typing: verifica() judges the whole grid, and cheques() relies on it having
 * passed. The free functions beside the class split the line read from a cheque and check the
 * holder's document.
 */
#include "sales/pagamento/cheque/GradeCheque.h"

#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/text/CpfCnpj.h"

namespace zv::vendas {

// The character at index 0 is skipped and nothing is validated. From "x00112345x018000123" come
// bank 001, agency 1234, compensation 018 and cheque 000123; the account is empty because the line
// ends before index 22.
LeituraCmc7 leLinhaCmc7(const QString& linha)
{
    // Positions are 1-based in the band's layout; mid() gives what a short line reaches.
    LeituraCmc7 l;
    l.banco = linha.mid(1, 3);
    l.agencia = linha.mid(4, 4);
    l.compensacao = linha.mid(10, 3);
    l.cheque = linha.mid(13, 6);
    l.conta = linha.mid(22, 10);
    return l;
}

QString limpaDocumentoTitular(const QString& documento)
{
    return zv::documento::caracteres(documento);
}

// Returns an empty text when there is nothing to object to, which includes any length other than
// 11 or 14. Expects the document without punctuation: a CPF typed with its two dots and hyphen has
// 14 characters and would be judged as a CNPJ.
QString verificaDocumentoTitular(const QString& documento)
{
    const QString d = documento.trimmed();
    const bool cpf = d.size() == 11;
    if (!cpf && d.size() != 14)
        return {};
    const QString refusal = cpf ? QStringLiteral("CPF inválido. Redigite ou deixe em branco!")
                                : QStringLiteral("CNPJ inválido. Redigite ou deixe em branco!");
    try {
        // The check digits are worked out again from the leading 9 or 12 characters and the whole
        // number is compared: 123456789 gives 12345678909, so any other ending is refused.
        const QString base = d.left(cpf ? 9 : 12);
        return CalculaDigitosCPFCNPJ(base) == d ? QString() : refusal;
    } catch (const zv::Erro&) {
        return refusal;
    }
}

const QStringList& TGradeCheque::titulos()
{
    static const QStringList t = {QStringLiteral("Nº Cheque"), QStringLiteral("Banco"), QStringLiteral("Dt Depósito"),
                                  QStringLiteral("Agência"),   QStringLiteral("Conta"), QStringLiteral("Comp"),
                                  QStringLiteral("Valor"),     QStringLiteral("Observação"), QStringLiteral("CpfCnpj"),
                                  QStringLiteral("Titular"),   QStringLiteral("Telefone")};
    return t;
}

// Goes by position with titulos(): both lists need the same number of entries in the same order.
const QList<int>& TGradeCheque::larguras()
{
    static const QList<int> l = {64, 64, 64, 64, 64, 36, 64, 300, 100, 35, 20};
    return l;
}

// Extra cells are dropped and absent ones filled with empty text, so each row has exactly
// ColunasCheque cells.
void TGradeCheque::adiciona(const QStringList& celulas)
{
    QStringList l = celulas.mid(0, ColunasCheque);
    while (l.size() < ColunasCheque)
        l.append(QString());
    m_linhas.append(l);
}

// A position outside the grid is ignored; no row is created for it.
void TGradeCheque::defineCelula(int linha, int coluna, const QString& texto)
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= ColunasCheque)
        return;
    m_linhas[linha][coluna] = texto;
}

void TGradeCheque::remove(int linha)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas.removeAt(linha);
}

// Compares trimmed text, not numbers, so "0012" and "12" differ. Rows without a number never
// match, even when a blank is searched for.
QList<int> TGradeCheque::linhasDoNumero(const QString& numero) const
{
    QList<int> achadas;
    const QString n = numero.trimmed();
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QString c = m_linhas.at(i).at(ColNumero).trimmed();
        if (!c.isEmpty() && c == n)
            achadas.append(i);
    }
    return achadas;
}

// With the number in rows 0 and 2, row 2 goes and row 0 stays.
bool TGradeCheque::removeUltimoDoNumero(const QString& numero)
{
    const QList<int> achadas = linhasDoNumero(numero);
    if (achadas.isEmpty())
        return false;
    remove(achadas.last());
    return true;
}

QString TGradeCheque::textoValor(zv::Currency v) { return v.formata(2); }

QString TGradeCheque::textoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The second pattern accepts days and months without a leading zero, such as 5/3/2024. Text that
// fits neither gives an invalid date, which callers must test.
QDate TGradeCheque::dataDe(const QString& texto)
{
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

// On false, `valor` keeps what it held before.
bool TGradeCheque::valorDe(const QString& texto, zv::Currency& valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    try {
        // The grid shows "0.00"; a value typed in the grid may use the comma.
        QString s = t;
        // A lone point is taken as the decimal mark, so "1234.50" is read as "1234,50". Text that
        // already has a comma is passed on unchanged.
        if (!s.contains(u','))
            s.replace(u'.', u',');
        valor = zv::Currency::deTexto(s);
        return true;
    } catch (const zv::Erro&) {
        return false;
    }
}

// Usable while rows are half typed: those without a number or with an unreadable amount are left
// out of the sum.
zv::Currency TGradeCheque::totalDigitado() const
{
    zv::Currency soma;
    for (const QStringList& l : m_linhas) {
        zv::Currency v;
        if (!l.at(ColNumero).trimmed().isEmpty() && valorDe(l.at(ColValor), v))
            soma += v;
    }
    return soma;
}

// Stops at the first problem, with rows counted from 1 in the message. A grid without rows passes.
QString TGradeCheque::verifica() const
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QStringList& l = m_linhas.at(i);
        const int n = i + 1;
        if (l.at(ColNumero).trimmed().isEmpty())
            return QStringLiteral("Informe o número do cheque da linha %1!").arg(n);
        bool ok = false;
        // Only the success flag matters; the cell keeps its text, so leading zeros as in "001"
        // survive.
        l.at(ColBanco).trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("O banco do cheque da linha %1 não é um número!").arg(n);
        if (!dataDe(l.at(ColDeposito)).isValid())
            return QStringLiteral("A data de depósito do cheque da linha %1 não é uma data válida!").arg(n);
        zv::Currency v;
        if (!valorDe(l.at(ColValor), v) || v <= zv::Currency())
            return QStringLiteral("O valor do cheque da linha %1 não é um valor válido!").arg(n);
    }
    return {};
}

// Call after verifica() has passed. The list ends at the first row without a number, even if later
// rows are filled, while totalDigitado() merely skips such a row; an unreadable date or amount
// raises no error here.
QList<TCheque> TGradeCheque::cheques() const
{
    QList<TCheque> lista;
    for (const QStringList& l : m_linhas) {
        if (l.at(ColNumero).trimmed().isEmpty())
            break;
        TCheque c;
        c.numeroCheque = l.at(ColNumero);
        c.numeroBanco = l.at(ColBanco);
        c.data = dataDe(l.at(ColDeposito));
        c.agencia = l.at(ColAgencia);
        c.numeroConta = l.at(ColConta);
        c.compensacao = l.at(ColComp);
        valorDe(l.at(ColValor), c.valor);
        c.observacao = l.at(ColObservacao);
        c.CnpjTitular = l.at(ColCpfCnpj);
        c.nomeTitular = l.at(ColTitular);
        c.foneTitular = l.at(ColTelefone);
        lista.append(c);
    }
    return lista;
}

} // namespace zv::vendas
