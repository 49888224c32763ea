#pragma once
#include <QDate>
#include <QString>

// The two fixed texts of the narrow (40-column) printer and the small questions about the
// server's date and the configuration (those about the domain's tables: domain/loja/FuncoesLoja.h). The look-ups run on the calling thread's connection
// (ConexaoAtual: the main connection on the screens' thread); a
// missing row answers the empty text, zero or false; database errors reach the caller unless
// said otherwise.

// The store's five-line header, each line ended by a line feed, from the configuration copied
// at login: company name; "CNPJ-" and the document (14 characters as a CNPJ, otherwise a CPF of
// its first 11); state and municipal registrations; street, number and district (not centred);
// city, state and telephone.
QString CabecalhoCupom();
// The cash supply/withdrawal slip, lines ended by CR LF, 39 columns wide. The reason takes up to
// four lines of 26 characters (cut at 104).
QString TextoSuprimentoSangria(const QString& tipo, const QString& operador, const QString& motivo,
                               const QString& valor, const QString& data);

// The server's date as "dd/mm/yyyy".
QString DataServidor();
// nmEmpresa of the configuration row.
QString NomeEmpresa();
// The configuration's bookshop flag.
bool EhLivraria();
