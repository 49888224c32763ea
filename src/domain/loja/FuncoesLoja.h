#pragma once
#include <QDate>
#include <QString>

// The small one-row questions that many screens ask about the domain's tables (persons, products,
// quotes, launches, till openings) and the day's promotion switch. The look-ups run on the calling
// thread's connection (ConexaoAtual: the main connection on the screens' thread); a missing row
// answers the empty text, zero or false; database errors reach the caller unless said otherwise.

// True when any quote has an object.
bool ExisteOrcamentoComObjeto();
// True when the person's kind (Ser) is "F".
bool EhPessoaFisica(int cdPessoa);
// The product's name; a code that is not a number finds nothing.
QString NomeProduto(const QString& cdProduto);
// True when the product's unit sells whole quantities only (its fracionado flag, 1 for "Inteiro"):
// false for an empty code, true for a product without a unit row.
bool UnidadeInteira(const QString& cdProduto);
// Serial or plate number of the quote's object; empty when there is none.
QString NumeroSerieObjetoOrcamento(int nrOrcamento);
// The person's nickname: the contact of a legal person or the birthplace field of a natural one.
QString ApelidoPessoa(int cdPessoa);
// The operator's last cash turn of the day as text; "1" when there is none. A database error
// answers the empty text and is written to the error log; an operator code that is not a number
// answers the empty text.
QString TurnoAtualOperador(const QString& operador, const QDate& data);
// Switches the day's promotion items: those starting by the date and not yet ended go on ("S");
// those ended before it go off ("N") and lose their dates and promotional prices. One
// transaction; a failure rolls it back and is written to the error log.
void AtualizaPromocoes(const QDate& data);
// True when the person has an electronic invoice (model 55 or 65) issued (launch type "C") or
// received (launch type "D") in the current month of the server's date.
bool PossuiNotaNoMes(int cdPessoa);
// Name of the product's manufacturer.
QString NomeFabricante(int cdProduto);
// The person's name.
QString NomePessoa(int cdPessoa);
// True when the sibling invoicing program is installed on the database the connection string
// reaches (a connection of its own, closed before answering).
bool ProgramaInstalado(const QString& stringConexao);
// The ingredient cost of a product made from a formula, for the stores that price so: only in
// mode 1 and when the company name is the one set in Quillon.ini [CUSTOINGREDIENTES] EMPRESA
// (compared upper-cased); otherwise 0 and nothing changes. The cost is the sum of the formula's
// quantities times the ingredients' acquisition costs; for a unit other than "UND" it is
// multiplied by `fator` and divided by `divisor`; rounded to four decimals. When it differs from
// the plain cost, the product's purchase price becomes it (the previous price kept in
// vlCompra_Antes); a failing save is rolled back and written to the error log.
double AtualizaCustoIngredientes(int cdProduto, const QString& unidade, int modo, double precoAnterior, double divisor,
                                 double fator);
